// A screen that keeps its state in the class: the statics rule must name this line.
#pragma once

class Wrong {
public:
    static constexpr int kFine = 1;
    static void AlsoFine();
    static inline bool isFadeIn = false;
};
