// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a window last drew a picture from. A picture is drawn from the values it is given
// only, so equal inputs draw equal pictures: a window whose picture was drawn from the
// inputs it has now shows it still, rather than drawing it again after every calculation
// that did not touch them. The inputs are the picture's own struct (ShapePictureInputs,
// ...), compared with its operator==.

#include <optional>

template <typename Inputs>
class ShownInputs {
  public:
    // True when the picture has to be drawn: nothing was drawn yet or the inputs differ from
    // those it was drawn from. They are then kept as the ones shown.
    bool changed(const Inputs& inputs) {
        if (shown_ && *shown_ == inputs) return false;
        shown_ = inputs;
        return true;
    }

  private:
    std::optional<Inputs> shown_;
};
