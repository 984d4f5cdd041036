#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class WindowTranslator;

// "About Tarvix™": the product's picture ("PlomoAb.dat" in the program folder when it is there, else
// the product's emblem), its version and build, the credits, and the licences of the libraries.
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
    QLabel* m_imgAbout = nullptr;
    QLabel* m_lblProduct = nullptr;
    QLabel* m_lblCredits = nullptr;
    QLabel* m_lblVersion = nullptr;
    QLabel* m_lblBuild = nullptr;
    QLabel* m_lblLicences = nullptr;
    QPlainTextEdit* m_licences = nullptr;
    QPushButton* m_btnClose = nullptr;
};
