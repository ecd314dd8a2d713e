#pragma once

#include <QPushButton>

namespace porukano {

// A push button that, when it has the focus, is pressed by Return and Enter
// as well as by Space, while never being the window's default button.
class CommandButton : public QPushButton {
    Q_OBJECT

public:
    explicit CommandButton(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace porukano
