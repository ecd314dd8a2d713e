#pragma once

#include <QColor>
#include <QLineEdit>
#include <array>
#include <optional>

namespace porukano {

// A text box: the toolkit's line edit, whose border stands apart from the
// faces beside it on every side. A desktop's style may draw a side in all but
// the faces' own colours, or leave a box too short for its font without a
// border at all; each such side then gets a line of its own at the edge.
class TextBox : public QLineEdit {
public:
    explicit TextBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Draws the style's border at rest into a picture and reads each side of it.
    void measureBorder();

    bool measured_ = false;
    // The line each side gets at its edge, top, left, bottom, right; none
    // where the style's own border shows.
    std::array<std::optional<QColor>, 4> edgeLines_;
};

}  // namespace porukano
