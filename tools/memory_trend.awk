# The least-squares slope of resident memory over hands, from lines
# "HAND RSS_KB". Prints "SLOPE N": KB a hand and the number of samples. Exits
# 1 when there are at least `min` samples and the slope is above `limit` KB a
# hand: memory that grows a little every hand, which a comparison of the
# first and last sample misses until it is large. Fewer samples are not
# judged: a single step of the allocator weighs too much in a short run.
#   awk -v limit=2 -v min=100 -f memory_trend.awk SAMPLES
NF >= 2 { n++; sx += $1; sy += $2; sxx += $1 * $1; sxy += $1 * $2 }
END {
  d = n * sxx - sx * sx
  slope = d > 0 ? (n * sxy - sx * sy) / d : 0
  printf "%.2f %d\n", slope, n
  exit (n >= min && slope > limit) ? 1 : 0
}
