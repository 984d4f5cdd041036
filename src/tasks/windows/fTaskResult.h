#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class WindowTranslator;

// The result dialog of a completion: asks for the value of the task's result kind, lets through
// only what fits the kind while typing, and checks the value again at Ok, where a value that
// cannot be taken shows its message and keeps the dialog open.
class TfrmTaskResult : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char* Table = "fTaskResult";

    // resultControl 1 to 4 as the task stores it; messages carry productTitle as caption.
    TfrmTaskResult(const QString& taskTitle, int resultControl, const QString& productTitle,
                   QWidget* parent = nullptr);

    QString value() const;
    void accept() override;

private:
    void buildControls();
    void languageChanged();

    int m_resultControl;
    QString m_productTitle;
    WindowTranslator* m_translator = nullptr;
    QLabel* m_lblProvide = nullptr;
    QLineEdit* m_edtResult = nullptr;
    QPushButton* m_btnFile = nullptr;
    QPushButton* m_btnAccept = nullptr;
};
