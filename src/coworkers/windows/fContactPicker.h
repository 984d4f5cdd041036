#pragma once

#include "coworkers/AddCoworkerRun.h"
#include "coworkers/VCardReader.h"

#include <QDialog>

class QListWidget;
class QPushButton;
class WindowTranslator;

// The contact picker: the addresses of the user's address books (Thunderbird's and Evolution's
// local books found in the home folder, and any .vcf file he opens), ticked to be added.
class TfrmOutlookContacts : public QDialog
{
    Q_OBJECT

public:
    // home: where the local address books are looked for.
    explicit TfrmOutlookContacts(const QString& home, QWidget* parent = nullptr);

    // Adds the contacts of one .vcf file (the "Open File" button asks for one).
    void AddVcfFile(const QString& path);
    QListWidget* lbContacts() const { return m_list; }
    // The ticked addresses as items with the contacts' names, and as one text joined with "; ".
    QList<TAddCoworkerItem> Picked() const;
    QString PickedText() const;

private:
    void languageChanged();
    void addContacts(const QList<VCardContact>& contacts);

    QList<TAddCoworkerItem> m_items;
    WindowTranslator* m_translator = nullptr;
    QListWidget* m_list = nullptr;
};
