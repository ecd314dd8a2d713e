#pragma once

namespace porukano {

// A font of the layout, as its table gives it; the font code makes the
// toolkit's font from it.
struct FontStyle {
    double points = 0;  // 0: the toolkit's own font for that kind of control
    bool bold = false;
    bool italic = false;
};

}  // namespace porukano
