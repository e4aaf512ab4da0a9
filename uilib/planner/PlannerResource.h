#pragma once
// Identifiers of the planner's own resources.

// The arrows for more appointments above and below, side by side.
#define IDB_VARO_PLANNER_UPDOWN 17059
// The clock faces' hour hands (48, two per hour) and minute hands (24).
#define IDB_VARO_PLANNER_HOURS 17060
#define IDB_VARO_PLANNER_MINUTES 17061
// The small appointment images, 16 pixels each.
#define IDB_VARO_PLANNER_IMAGES 17062
