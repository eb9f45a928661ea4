/*
 * Builds the table core's members in their declared order: view, context, table, flow and
 * dispatcher. Each member is made from ones built before it.
 */
#include "flow/table_core.h"

namespace tarvo {

// The context gets the surface view as its view port. The table actions and the session replies
// use that same view, so every message line goes through one view.
TableCore::TableCore(TableParts parts, TableCorePorts ports, TableCoreSettings settings)
    : view(parts.surface, parts.layout, parts.pictures),
      context{
          parts.state,
          parts.tasks,
          parts.link,
          parts.surface,
          parts.layout,
          parts.pictures,
          FlowPorts{view, ports.lobby, ports.timers, ports.notifier, ports.windows, ports.events},
          std::move(settings.onImpossibleCard),
          std::move(settings.recordFile)},
      table(context, TableFlowPorts{ports.socket, ports.timers, ports.lobby, ports.process, view}),
      flow(context, table,
           SessionPorts{ports.lobby, ports.process, ports.timers, view, ports.advert,
                        ports.notifier},
           std::move(settings.webHost)),
      dispatcher(flow) {}

}  // namespace tarvo
