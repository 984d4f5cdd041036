#pragma once

#include <QObject>

class CoworkerActions;
class TdtmAppData;
class TfrmPlomoMainWindow;
class WebSites;

// The main window's features on the service's web site: what's new (and its offer after the
// first synchronisation), the online survey (run at start), the feedback page, the on-line
// reports in the desktop's browser, and the invitation box.
class WebPageActions : public QObject
{
    Q_OBJECT

public:
    WebPageActions(TdtmAppData& data, TfrmPlomoMainWindow& window, CoworkerActions& coworkers,
                   QObject* owner);
    ~WebPageActions() override;

    void OfferWhatsNew();
    void RunSurvey();
    void ShowWhatsNew();
    void ShowFeedback();
    void ShowOnlineReports();
    void InviteFromBox();

private:
    QString text(const char* key) const;
    void thanks(const QString& caption);

    TdtmAppData& m_data;
    TfrmPlomoMainWindow& m_window;
    CoworkerActions& m_coworkers;
    WebSites* m_sites;
};
