#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class WindowTranslator;

// "About": the product, its version and build, and the licences of the libraries it uses.
class TfrmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmAbout(QWidget* parent = nullptr);

    // The libraries the program is built on, each with its licence, one a line.
    static QString LibraryLicences();

private:
    void languageChanged();

    WindowTranslator* m_translator = nullptr;
    QLabel* m_lblProduct = nullptr;
    QLabel* m_lblVersion = nullptr;
    QLabel* m_lblBuild = nullptr;
    QLabel* m_lblLicences = nullptr;
    QPlainTextEdit* m_licences = nullptr;
    QPushButton* m_btnClose = nullptr;
};
