#include "mainwindow/windows/fPrintConfiguration.h"

#include "lang/LanguageTable.h"
#include "mainwindow/ActionNames.h"
#include "mainwindow/windows/fPlomoMainWindow.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"
#include "ui/windows/MessageDlg.h"
#include "ui/windows/WaitPopup.h"
#include "ui/windows/WindowTranslator.h"
#include "util/DayCount.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

TfrmPrintConfiguration::TfrmPrintConfiguration(TdtmAppData& data, QWidget* parent)
    : QDialog(parent), m_data(data)
{
    setObjectName(QStringLiteral("frmPrintConfiguration"));
    m_chkMyTasks = new QCheckBox(QStringLiteral("Print Tasks That Require My Attention"), this);
    m_chkMyTasks->setObjectName(QStringLiteral("chkMyTasks"));
    m_chkOthers = new QCheckBox(QStringLiteral("Print Tasks in Course"), this);
    m_chkOthers->setObjectName(QStringLiteral("chkTaskstoOthers"));
    m_chkNotes = new QCheckBox(QStringLiteral("Include Task Comments"), this);
    m_chkNotes->setObjectName(QStringLiteral("chkIncludeNotes"));
    for (QCheckBox* box : {m_chkMyTasks, m_chkOthers, m_chkNotes})
        box->setChecked(true);
    m_btnAccept = new QPushButton(QStringLiteral("&Ok"), this);
    m_btnAccept->setObjectName(QStringLiteral("actAccept"));
    m_btnAccept->setDefault(true);
    m_btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnAccept);
    buttons->addWidget(m_btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_chkMyTasks);
    layout->addWidget(m_chkOthers);
    layout->addWidget(m_chkNotes);
    layout->addLayout(buttons);

    connect(m_btnAccept, &QPushButton::clicked, this, &TfrmPrintConfiguration::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_chkMyTasks, &QCheckBox::toggled, this, &TfrmPrintConfiguration::updateActions);
    connect(m_chkOthers, &QCheckBox::toggled, this, &TfrmPrintConfiguration::updateActions);
    m_translator =
        new WindowTranslator(this, QStringLiteral("fPrintConfiguration"), [this] { languageChanged(); });
    m_translator->retranslate();
    updateActions();
}

void TfrmPrintConfiguration::languageChanged()
{
    setWindowTitle(m_translator->text(u"stCaption"));
}

void TfrmPrintConfiguration::updateActions()
{
    const bool any = m_chkMyTasks->isChecked() || m_chkOthers->isChecked();
    m_btnAccept->setEnabled(any);
    m_chkNotes->setEnabled(any);
}

TaskReportOptions TfrmPrintConfiguration::options() const
{
    TaskReportOptions options = CurrentReportOptions(m_data);
    const int code = (m_chkMyTasks->isChecked() ? 1 : 0) + (m_chkOthers->isChecked() ? 2 : 0);
    options.selection = static_cast<TaskReportSelection>(code == 0 ? 3 : code);
    options.includeNotes = m_chkNotes->isChecked();
    return options;
}

void TfrmPrintConfiguration::Print(QPrinter& printer) const
{
    const TaskReportOptions report = options();
    PrintTaskReport(printer, LoadTaskReport(m_data.queries(), m_data.session().UserId(), report), report);
}

void TfrmPrintConfiguration::accept()
{
    if (!m_btnAccept->isEnabled())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    QPrintDialog setup(&printer, this);
    // Cancelling the printer setup prints nothing and keeps this dialog open.
    if (setup.exec() != QDialog::Accepted)
        return;
    hide();
    ShowWaitPopup(MessageKind::Progress, m_data.session().ProductTitle.trimmed(),
                  LanguageTable::text(u"fEditTask", u"stPRINT"),
                  LanguageTable::text(u"fPrintConfiguration", u"stPRINTING"));
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        Print(printer);
    } catch (...) {
        QGuiApplication::restoreOverrideCursor();
        CloseWaitPopup();
        throw;
    }
    QGuiApplication::restoreOverrideCursor();
    CloseWaitPopup();
    UserPreferences& preferences = m_data.settings().user();
    if (preferences.confirmPrint) {
        bool dontShow = false;
        ConfirmWithDontShow(MessageKind::Information, m_data.session().ProductTitle,
                            LanguageTable::text(u"fEditTask", u"stPRINT"), dontShow,
                            LanguageTable::text(u"fEditTask", u"stPRINTSUCCESS"));
        preferences.confirmPrint = !dontShow;
        if (dontShow)
            m_data.settings().SaveUserSettings();
    }
    QDialog::accept();
}

TaskReportOptions CurrentReportOptions(TdtmAppData& data)
{
    TaskReportOptions options;
    const Session& session = data.session();
    options.productTitle = session.ProductTitle;
    options.userName = session.Profile.fullName();
    options.gmtDelta = session.GmtDelta;
    const QDateTime now = data.clock().now();
    options.printedLocal = now;
    options.nowLocal = DayCount::fromDateTime(now);
    return options;
}

void PrintTaskReport(QPrinter& printer, const QList<TaskReportRow>& rows, const TaskReportOptions& options)
{
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    QFont font = painter.font();
    font.setPointSizeF(9);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &printer);
    const qreal line = metrics.lineSpacing();
    const qreal band = 2.5 * line;

    // The table is laid out in the printer's pixels, its pages as tall as what the band leaves.
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&printer);
    document.setDefaultFont(font);
    document.setHtml(TaskReportTableHtml(rows));
    const QSizeF body(page.width(), page.height() - band);
    document.setPageSize(body);
    const QString printed = LanguageTable::locale().toString(options.printedLocal, QLocale::ShortFormat);
    const QString title = TaskReportTitle(options);
    const int pages = document.pageCount();
    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            printer.newPage();
        // The header band.
        QFont bold = font;
        bold.setBold(true);
        const QRectF first(0, 0, page.width(), line);
        const QRectF second(0, line, page.width(), line);
        painter.setFont(bold);
        painter.drawText(first, Qt::AlignLeft | Qt::AlignVCenter, options.productTitle.trimmed());
        painter.drawText(second, Qt::AlignRight | Qt::AlignVCenter, title);
        painter.setFont(font);
        painter.drawText(first, Qt::AlignRight | Qt::AlignVCenter,
                         printed + QStringLiteral("    ") + TaskReportPageText(p + 1));
        painter.drawText(second, Qt::AlignLeft | Qt::AlignVCenter, options.userName);
        painter.drawLine(QPointF(0, 2.2 * line), QPointF(page.width(), 2.2 * line));
        // The page's part of the table.
        painter.save();
        painter.translate(0, band - p * body.height());
        document.drawContents(&painter, QRectF(0, p * body.height(), body.width(), body.height()));
        painter.restore();
    }
    painter.end();
}

void WirePrintTaskList(TdtmAppData& data, TfrmPlomoMainWindow& window)
{
    QAction* action = window.action(QLatin1String(ActionNames::actPrintTasklist));
    TfrmPlomoMainWindow* mainWindow = &window;
    QObject::connect(action, &QAction::triggered, mainWindow, [&data, mainWindow] {
        auto* dialog = new TfrmPrintConfiguration(data, mainWindow);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    });
}
