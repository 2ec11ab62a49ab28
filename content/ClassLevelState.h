#pragma once

namespace sl {

// Every class-level value of the game back to where a fresh process has it: the screens'
// entry flags, the result screen's flags and counter, the mission's headshot count and
// image, the rewarded-video handlers, the promotion loaders' loaded flags and the in-game
// promotion's picture number. A new run and every test fixture start from here.
void ResetClassLevelState();

}  // namespace sl
