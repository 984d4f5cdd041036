#include "ui/windows/WebViewTabOrder.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

class TabOrderKeeper : public QObject
{
public:
    TabOrderKeeper(QWidget* view, QWidget* next) : QObject(view), m_next(next) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The view takes no focus itself; its focus proxy is the page's widget.
        QWidget* page = static_cast<QWidget*>(watched)->focusProxy();
        if ((event->type() == QEvent::ChildPolished || event->type() == QEvent::Show) && page && m_next) {
            // setTabOrder() leaves `next` where it is when only widgets without focus stand between
            // the page and it, going round the window's cycle, as the window itself does here.
            QWidget* window = page->window();
            const Qt::FocusPolicy policy = window->focusPolicy();
            window->setFocusPolicy(Qt::TabFocus);
            QWidget::setTabOrder(page, m_next);
            window->setFocusPolicy(policy);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_next;
};

} // namespace

void KeepWebViewBefore(QWidget* view, QWidget* next)
{
    view->installEventFilter(new TabOrderKeeper(view, next));
}
