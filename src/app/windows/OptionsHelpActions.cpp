/*
 * Connects the main window's options and help actions to their dialogs and help pages, and opens
 * context help when F1 is pressed in any window other than the main one, through an
 * application-wide event filter. ShowOptions applies the proxy settings after the dialog is
 * accepted and, while a user is signed in, has the controller apply the session settings again.
 * ShowConnectionOptions opens the same dialog on its proxy page, with no recipients and no
 * calendar feed.
 */
#include "app/windows/OptionsHelpActions.h"

#include "app/SessionController.h"
#include "mainwindow/ActionNames.h"
#include "mainwindow/CalendarFeed.h"
#include "mainwindow/windows/fAbout.h"
#include "mainwindow/windows/fOptions.h"
#include "mainwindow/windows/fPlomoMainWindow.h"
#include "net/ServiceRequests.h"
#include "net/TProxySupport.h"
#include "session/dmData.h"
#include "tasks/NewTaskRules.h"
#include "tasks/windows/HelpPage.h"
#include "ui/windows/fFilm.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>

OptionsHelpActions::OptionsHelpActions(TdtmAppData& data, TfrmPlomoMainWindow& window,
                                       SessionController& controller, QObject* owner)
    : QObject(owner), m_data(data), m_window(window), m_controller(controller)
{
    // An action the window does not have is skipped and left unconnected.
    const auto on = [this](const char* name, auto slot) {
        if (QAction* action = m_window.action(QLatin1String(name)))
            connect(action, &QAction::triggered, this, slot);
    };
    on(ActionNames::actOptions, [this] { ShowOptions(); });
    on(ActionNames::actOpenHelp, [this] { OpenContextHelp(); });
    on(ActionNames::actHelpTopics, [] { OpenHelpPage(HelpPages::Welcome); });
    on(ActionNames::actWhatIs, [this] {
        const QAction* action = m_window.action(QLatin1String(ActionNames::actWhatIs));
        // The film's caption is the action's text with its '&' mnemonic markers removed.
        TfrmFilm film(action ? action->text().remove(QLatin1Char('&')) : QString(), &m_window);
        film.exec();
    });
    on(ActionNames::actAbout, [this] {
        TfrmAbout about(&m_window);
        about.exec();
    });
    qApp->installEventFilter(this);
}

bool OptionsHelpActions::ShowOptions()
{
    TfrmOptions options(m_data.settings(), NewTaskRules::TaskRecipients(m_data.queries(), m_data.session()),
                        m_data.session().ProductTitle, -1, &m_window);
    // A local object: it is handed to the dialog only while signed in, and lives until the dialog
    // has closed.
    CalendarFeed calendar(m_data.requests());
    if (m_data.session().IsSignedIn())
        options.setCalendarFeed(&calendar);
    // 1 is QDialog::Accepted; after a cancel nothing is applied.
    if (options.exec() != 1)
        return false;
    ApplyProxySettings(m_data.proxy(), m_data.settings());
    if (m_data.session().IsSignedIn())
        m_controller.ApplySessionSettings();
    return true;
}

bool OptionsHelpActions::ShowConnectionOptions()
{
    TfrmOptions options(m_data.settings(), {}, m_data.session().ProductTitle, TfrmOptions::ProxySettings,
                        &m_window);
    return options.exec() == 1;
}

void OptionsHelpActions::OpenContextHelp()
{
    const QWidget* active = QApplication::activeWindow();
    QString page = HelpPages::TaskMonitor;
    // The main window, or no active window at all, gets the task monitor page. A window's
    // objectName is looked up first, and its class name only when the name maps to that default
    // page.
    if (active && active != &m_window) {
        page = HelpPages::forWindow(active->objectName());
        if (page == HelpPages::TaskMonitor)
            page = HelpPages::forWindow(QString::fromLatin1(active->metaObject()->className()));
    }
    OpenHelpPage(page);
}

bool OptionsHelpActions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        // Once per key press: at the widget that has focus (the event then climbs to its parents).
        QWidget* focus = QApplication::focusWidget();
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only the focus widget, or a window when nothing has focus, opens help, so one key press
        // opens it once; F1 in the main window passes on unhandled.
        if (widget && (widget == focus || (!focus && widget->isWindow())) && widget->window() != &m_window) {
            OpenContextHelp();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
