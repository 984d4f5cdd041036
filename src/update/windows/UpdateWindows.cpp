/*
 * Connects the update check to the Windows user interface: it installs the wait popup's close and
 * the update mode dialog, then wires the main window's search-for-updates action to a manual
 * updater start.
 */
#include "update/windows/UpdateWindows.h"

#include "session/dmData.h"
#include "ui/windows/WaitPopup.h"
#include "update/UpdateCheck.h"
#include "update/windows/fConfirmUpdates.h"

#include <QAction>
#include <QPointer>
#include <QWidget>

QAction* InstallUpdateWindows(UpdateCheck& check, TdtmAppData& data, QWidget* mainWindow)
{
    check.setWaitPopupCloser([] { CloseWaitPopup(); });
    // QPointer becomes null once the main window is destroyed, so a later dialog then has no
    // parent. data is captured by reference and must outlive the check.
    QPointer<QWidget> owner(mainWindow);
    check.setUpdateModeDialog([&data, owner] {
        TfrmConfirmUpdates dialog(data.settings(), data.session().ProductTitle, owner);
        dialog.exec();
    });
    if (!mainWindow)
        return nullptr;
    auto* action = mainWindow->findChild<QAction*>(QStringLiteral("actSearchForUpdates"));
    if (!action)
        action = mainWindow->findChild<QAction*>(QStringLiteral("actCheckForUpdates"));
    if (action) {
        // With the main window as the context object, the connection goes away together with the
        // window.
        QObject::connect(action, &QAction::triggered, mainWindow,
                         [&check] { check.StartUpdater(QString::fromLatin1(UpdateCheck::ModeManual)); });
    }
    return action;
}
