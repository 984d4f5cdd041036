#pragma once

#include <QStringView>

class QWidget;

// Puts the active language's captions on a window's controls, each found by object name in the
// window's table: "<table>.<objectName>" is the text of a label, button, check or radio box, group
// box, action, tab page (its tab's caption) or menu (its title); "<table>.caption" the window
// title; "<table>.<objectName>.hint" a tooltip; "<table>.<objectName>.items" the lines of a combo
// box's items; "<table>.<objectName>.name" and ".description" what a screen reader says of a
// control whose visible caption (a label that is its buddy) does not name it. A control without an
// entry keeps what it shows. A caption in a form layout becomes its field's buddy (the field's
// name and mnemonic), Tab follows the form's rows, and an editable combo box's text field says the
// combo box's name.
namespace ControlCaptions {

void apply(QWidget* window, QStringView table);

} // namespace ControlCaptions
