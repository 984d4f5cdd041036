#pragma once

class QWidget;

// A web view makes the widget that shows its page (and takes the focus) with the first page, after
// the window's other controls, so Tab would go from the controls below the view back up into the
// page. This keeps the view (and the page's widget) before `next` in Tab's order.
void KeepWebViewBefore(QWidget* view, QWidget* next);
