/*
 * Finds a window's child widget of type T by its object name; returns null when no child matches.
 */
#pragma once

#include "support/windows/ModalWindow.h"
#include "ui/windows/fMyMessageDlg.h"

#include <QPushButton>
#include <QWidget>

template <typename T> T* control(QWidget& window, const char* name)
{
    return window.findChild<T*>(QString::fromLatin1(name));
}
