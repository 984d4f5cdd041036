#pragma once

#include "ui/windows/fMyMessageDlg.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <functional>

// Acts on the next modal message dialog once its event loop runs, as a user would.
inline void whenModalShown(std::function<void(TfrmMyMessageDlg&)> act)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
        auto* dialog = qobject_cast<TfrmMyMessageDlg*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->deleteLater();
        poll->stop();
        act(*dialog);
    });
    poll->start();
}

template <typename T> T* control(QWidget& window, const char* name)
{
    return window.findChild<T*>(QString::fromLatin1(name));
}
