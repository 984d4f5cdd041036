#include "mainwindow/windows/RefusedRowsNotice.h"

#include "lang/LanguageTable.h"
#include "mainwindow/windows/fRefusedRows.h"
#include "session/RefusedRows.h"
#include "session/Session.h"
#include "session/dmData.h"

#include <QAction>
#include <QLabel>

RefusedRowsNotice::RefusedRowsNotice(TdtmAppData& data, QLabel* notice, QAction* synchronize, QObject* parent)
    : QObject(parent), m_data(data), m_notice(notice), m_synchronize(synchronize)
{
    if (m_notice)
        connect(m_notice, &QLabel::linkActivated, this, [this] { ShowRefusedRows(); });
}

void RefusedRowsNotice::Refresh()
{
    const bool signedIn = m_data.session().IsSignedIn();
    m_count =
        signedIn ? RefusedRows(m_data.queries(), m_data.settings(), m_data.session().UserId()).count() : 0;
    if (!m_notice)
        return;
    m_notice->setVisible(m_count > 0);
    if (m_count > 0) {
        const QString text = LanguageTable::text(u"fPlomoMainWindow", u"stRefusedNotice").arg(m_count);
        m_notice->setText(QStringLiteral("<a href=\"refused\">%1</a>").arg(text.toHtmlEscaped()));
    }
}

TfrmRefusedRows* RefusedRowsNotice::ShowRefusedRows()
{
    if (!m_data.session().IsSignedIn())
        return nullptr;
    if (!m_window) {
        QWidget* owner = m_notice ? m_notice->window() : nullptr;
        m_window = new TfrmRefusedRows(
            RefusedRows(m_data.queries(), m_data.settings(), m_data.session().UserId()), owner);
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        auto changed = std::make_shared<bool>(false);
        connect(m_window, &TfrmRefusedRows::rowsChanged, this, [this, changed] {
            *changed = true;
            Refresh();
            emit rowsChanged();
        });
        connect(m_window, &QDialog::finished, this, [this, changed] {
            if (*changed && m_synchronize && m_synchronize->isEnabled())
                m_synchronize->trigger();
        });
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    return m_window;
}
