/*
 * Builds a fixed grid of keys, moves a selection over it and passes the selected key's effect to
 * the UiPointer. Keys are stored row by row from left to right, and Move relies on that: each row
 * is one unbroken run, and the last key lies in the bottom row.
 */
#include "desktop/OnScreenKeyboard.h"

#include <cmath>
#include <limits>
#include <string>

#include "desktop/UiPointer.h"

namespace sl {

namespace {

struct KeyRow {
    std::string_view letters;  // one key each
    float indent;              // key widths from the left edge
};

constexpr KeyRow kRows[] = {
    {"1234567890", 0.0f},
    {"QWERTYUIOP", 0.0f},
    {"ASDFGHJKL", 0.5f},
    {"ZXCVBNM", 0.0f},
};
constexpr float kWideKey = 1.5f;  // the delete and done keys at the end of the last row

// Centres, not left edges, are compared, so the wide keys line up fairly with the narrow ones
// above them.
float CentreOf(const KeyCap& key) { return key.column + key.width * 0.5f; }

}  // namespace

OnScreenKeyboard::OnScreenKeyboard()
{
    int row = 0;
    for (const KeyRow& r : kRows) {
        for (std::size_t i = 0; i < r.letters.size(); ++i)
            keys_.push_back({r.letters.substr(i, 1), row, r.indent + float(i), 1.0f});
        ++row;
    }
    const KeyCap& last = keys_.back();
    keys_.push_back({kDelete, last.row, last.column + 1.0f, kWideKey});
    keys_.push_back({kDone, last.row, last.column + 1.0f + kWideKey, kWideKey});
}

void OnScreenKeyboard::Move(Vec2 direction)
{
    const KeyCap current = keys_[selected_];
    // Rows count from the top, so up is row - 1. Adding the row count before the second remainder
    // turns the top row's -1 into 3, the bottom row.
    const int rows = keys_.back().row + 1;
    if (direction.y != 0.0f) {
        // Up or down to the key of the next row whose centre is nearest this one's.
        const int row = ((current.row + (direction.y > 0 ? -1 : 1)) % rows + rows) % rows;
        float best = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            const float distance = std::fabs(CentreOf(keys_[i]) - CentreOf(current));
            // On a tie the left key stays: A has its centre at 1.0, as far from Q at 0.5 as from W
            // at 1.5, so up picks Q.
            if (keys_[i].row == row && distance < best) {
                best = distance;
                selected_ = i;
            }
        }
        return;
    }
    if (direction.x == 0.0f) return;
    std::size_t first = selected_, last = selected_;
    while (first > 0 && keys_[first - 1].row == current.row) --first;
    while (last + 1 < keys_.size() && keys_[last + 1].row == current.row) ++last;
    if (direction.x > 0)
        selected_ = selected_ == last ? first : selected_ + 1;
    else
        selected_ = selected_ == first ? last : selected_ - 1;
}

void OnScreenKeyboard::Press(UiPointer& ui) const
{
    const std::string_view caption = keys_[selected_].caption;
    if (caption == kDelete)
        ui.Backspace();
    else if (caption == kDone)
        ui.StopEditing();
    else
        ui.Type(caption);
}

}  // namespace sl
