#pragma once

#include <QPushButton>

class QImage;
class QStyleOptionButton;

namespace porukano {

// A push button that, when it has the focus, is pressed by Return and Enter
// as well as by Space, while never being the window's default button.
class CommandButton : public QPushButton {
    Q_OBJECT

public:
    explicit CommandButton(QWidget* parent = nullptr);

    // A solid face shows the palette's button colour itself inside the
    // style's frame, as a box shows its back colour, where a style may shade
    // it into a lighter gradient of its own. All else the style draws stays:
    // its frame, its focus cues, and a pressed look of its own; where it
    // shades only the button colour when held down, the face is then a tenth
    // darker, as the toolkit's own style shades it.
    void setSolidFace(bool solid);
    bool hasSolidFace() const { return solidFace_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The style's bevel of this button, drawn as if its colour were button.
    QImage bevel(const QStyleOptionButton& option, const QColor& button) const;
    // A layer of the face in the button's colour, clear elsewhere.
    QImage solidFace(const QStyleOptionButton& option) const;

    bool solidFace_ = false;
};

}  // namespace porukano
