#pragma once

#include "support/TestWaits.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// An X server of its own (Xvfb) with a window manager (fluxbox), with or without a tray in its
// tool bar, and xdotool to press keys on it as a person would.
class XDesktop
{
public:
    static bool available()
    {
        for (const char* tool : {"Xvfb", "fluxbox", "xdotool", "xprop"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                return false;
        }
        return true;
    }

    // Starts the server and the manager; a start that fails (a manager that dies or never marks the
    // root window, seen on a loaded machine) is stopped and tried again. error() says what failed.
    bool start(bool withTray)
    {
        for (int attempt = 1; attempt <= 3; ++attempt) {
            if (startOnce(withTray))
                return true;
            stop();
        }
        return false;
    }

    QString error() const { return m_error; }

    ~XDesktop() { stop(); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return env;
    }

    // Runs xdotool; its exit code (0: done or found), with what it printed in output.
    int xdotool(const QStringList& arguments, QString* output = nullptr) const
    {
        QProcess tool;
        tool.setProcessEnvironment(environment());
        tool.start(QStringLiteral("xdotool"), arguments);
        if (!tool.waitForFinished(20000))
            return -1;
        if (output)
            *output = QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
        return tool.exitCode();
    }

private:
    bool startOnce(bool withTray)
    {
        // -displayfd picks a free display and prints its number.
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
        if (!m_server.waitForStarted())
            return fail(QStringLiteral("Xvfb did not start: ") + m_server.errorString());
        QElapsedTimer waited;
        waited.start();
        while (!m_server.canReadLine() && m_server.state() == QProcess::Running && waited.elapsed() < 30000)
            m_server.waitForReadyRead(1000);
        if (!m_server.canReadLine())
            return fail(QStringLiteral("Xvfb printed no display number"));
        m_display = QLatin1Char(':') + QString::fromLatin1(m_server.readLine().trimmed());
        // fluxbox fills a missing ~/.fluxbox with its defaults (a tray among them), also over -rc.
        QDir(m_home.path()).mkpath(QStringLiteral(".fluxbox"));
        QFile keys(m_home.filePath(QStringLiteral(".fluxbox/keys")));
        QFile rc(m_home.filePath(QStringLiteral(".fluxbox/init")));
        if (!keys.open(QIODevice::WriteOnly) || !rc.open(QIODevice::WriteOnly))
            return fail(QStringLiteral("cannot write the fluxbox settings"));
        keys.write("Mod1 F4 :Close\n");
        rc.write(
            withTray
                ? "session.screen0.toolbar.visible: true\nsession.screen0.toolbar.tools: systemtray, clock\n"
                : "session.screen0.toolbar.visible: false\nsession.screen0.toolbar.tools: clock\n");
        rc.write("session.screen0.workspaces: 1\nsession.keyFile: " + keys.fileName().toLocal8Bit() + "\n");
        // No wallpaper: where fbsetbg finds no tool to set one it opens a message window (which
        // takes the focus and outlives the desktop).
        QFile overlay(m_home.filePath(QStringLiteral(".fluxbox/overlay")));
        if (!overlay.open(QIODevice::WriteOnly) || overlay.write("background: none\n") < 0)
            return fail(QStringLiteral("cannot write the fluxbox settings"));
        overlay.close();
        rc.write("session.styleOverlay: " + overlay.fileName().toLocal8Bit() + "\n");
        keys.close();
        rc.close();
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("HOME"), m_home.path());
        m_manager.setProcessEnvironment(env);
        m_manager.setProcessChannelMode(QProcess::MergedChannels);
        m_manager.start(QStringLiteral("fluxbox"), {QStringLiteral("-rc"), rc.fileName()});
        if (!m_manager.waitForStarted())
            return fail(QStringLiteral("fluxbox did not start: ") + m_manager.errorString());
        // The manager is in charge once it has marked the root window.
        waited.restart();
        while (waited.elapsed() < 45000) {
            if (m_manager.state() != QProcess::Running)
                return fail(QStringLiteral("fluxbox ended: ") + QString::fromLocal8Bit(m_manager.readAll()));
            QProcess check;
            check.setProcessEnvironment(environment());
            check.start(QStringLiteral("xprop"),
                        {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
            if (check.waitForFinished(10000) && check.readAll().contains("window id"))
                return true;
            QTest::qWait(200);
        }
        return fail(QStringLiteral("fluxbox did not mark the root window: ") +
                    QString::fromLocal8Bit(m_manager.readAll()));
    }

    bool fail(const QString& why)
    {
        m_error += why + QLatin1Char('\n');
        return false;
    }

    void stop()
    {
        for (QProcess* process : {&m_manager, &m_server}) {
            if (process->state() == QProcess::NotRunning)
                continue;
            process->terminate();
            if (!process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    QTemporaryDir m_home;
    QProcess m_server;
    QProcess m_manager;
    QString m_display;
    QString m_error;
};
