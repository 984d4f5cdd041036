#pragma once

#include "coworkers/CoworkerRelations.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class WindowTranslator;

// The directory search: users of the service who chose to be listed, found by name, company,
// city, country or web page; OK returns the chosen user's address.
class TfrmAdvSearch : public QDialog
{
    Q_OBJECT

public:
    // countries: the COUNTRY column of the local catalogue, in table order.
    TfrmAdvSearch(CoworkerRelations& relations, const QStringList& countries, QWidget* parent = nullptr);

    SearchCriteria criteria() const;
    QString selectedEmail() const;
    QTreeWidget* results() const { return m_results; }
    QLabel* lblResult() const { return m_lblResult; }
    QPushButton* btnSearch() const { return m_btnSearch; }
    QAction* action(const QString& name) const;
    QLineEdit* edit(const QString& name) const;
    QComboBox* cbxCountry() const { return m_country; }

    void Search();
    void Clear();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void languageChanged();
    void updateActions();
    void bindSearchButton(QAction* action);

    CoworkerRelations& m_relations;
    bool m_online = false;
    bool m_shown = false;
    WindowTranslator* m_translator = nullptr;
    QLineEdit* m_first = nullptr;
    QLineEdit* m_last = nullptr;
    QLineEdit* m_company = nullptr;
    QLineEdit* m_city = nullptr;
    QLineEdit* m_web = nullptr;
    QComboBox* m_country = nullptr;
    QTreeWidget* m_results = nullptr;
    QLabel* m_lblResult = nullptr;
    QPushButton* m_btnSearch = nullptr;
    QAction* m_bound = nullptr;
    QAction* m_actSearch = nullptr;
    QAction* m_actSelect = nullptr;
    QAction* m_actClear = nullptr;
    QAction* m_actClose = nullptr;
};
