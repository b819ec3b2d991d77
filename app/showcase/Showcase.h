#pragma once
// The "Showcase" scene: two pages of the page UI and the switches between them, to watch a page
// switch (headless through a scenario, and on screen once there is a renderer).
//
// Objects scenarios can reach, in a 1280 × 720 reference canvas:
//   Canvas/PageA, Canvas/PageB          - the pages (A shown at the start, B hidden)
//   Canvas/PageA/NextButton             - switches from A to B
//   Canvas/PageB/BackButton             - switches from B back to A
//   Switches/ToPageB, Switches/ToPageA  - the switches the buttons run
// Each page fades in as a whole and has a title that slides in from the top, a card that pops
// up in scale, a badge that spins into place and a button that slides in from the side. The
// log says "Showcase -> PageA shown" and "Showcase -> PageA hidden" (and the same for PageB)
// each time a page finishes a transition.

namespace platform {
class World;
}

namespace app {

void RegisterShowcaseScene(platform::World& world);

} // namespace app
