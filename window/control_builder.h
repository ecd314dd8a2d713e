#pragma once

#include <QString>
#include <span>
#include <string_view>

#include "control_table.h"

class QWidget;

namespace porukano {

// "Text1" for a single control, "Picture1(3)" for element 3 of an array:
// the object name of the control in the window.
QString controlName(std::string_view name, int index);

// Makes the window and every control of the table in its design state, in
// table order, with the design names as object names; chains the keyboard
// focus by tab index and gives it to the first control.
void buildForm(QWidget& form, const FormLayout& formLayout, std::span<const ControlRow> controls);

// Has every box of the built form that the table gives a mark place name
// its colour there from now on.
void showColourMarks(QWidget& form, std::span<const ControlRow> controls);

}  // namespace porukano
