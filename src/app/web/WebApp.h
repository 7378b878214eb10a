// The phone build's program: the canvas, touch and mouse, Web Audio, the IndexedDB save and the
// local advert stand-in, with the browser's animation frame driving the engine's frame function.
// While the page is hidden, the phone is held upright or the first touch has not come, the game
// is paused: frames only draw, so game timers, attacks and sound stand still.
#pragma once

namespace stall {

// Sets everything up and hands the loop to the browser; returns only when setup failed.
int RunWebApp();

}  // namespace stall
