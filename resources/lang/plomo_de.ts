<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>dtmAppData</name>
    <message id="dtmappdata.sterrmsg001">
        <source>The user with this E-mail/password combination does not exist.</source>
        <translation>Es gibt keinen Benutzer mit dieser Kombination aus E-Mail-Adresse und Passwort.</translation>
    </message>
    <message id="dtmappdata.sterrmsg002">
        <source>Your connection to the server has been interrupted. Please verify your internet connection or try again later.</source>
        <translation>Ihre Verbindung zum Server wurde unterbrochen. Bitte überprüfen Sie Ihre Internetverbindung oder versuchen Sie es später erneut.</translation>
    </message>
    <message id="dtmappdata.stcertnottrusted">
        <source>Tarvix™ cannot trust the security certificate of the server %1, so it did not connect. If your organisation signs its server certificates itself, ask your administrator to install its certificate authority on this computer.</source>
        <translation>Tarvix™ kann dem Sicherheitszertifikat des Servers %1 nicht vertrauen und hat deshalb keine Verbindung hergestellt. Wenn Ihre Organisation die Zertifikate ihrer Server selbst signiert, bitten Sie Ihren Administrator, ihre Zertifizierungsstelle auf diesem Computer zu installieren.</translation>
    </message>
    <message id="dtmappdata.sterrmsg003">
        <source> or you have not logged with this account in this computer</source>
        <translation> oder Sie haben sich mit diesem Konto noch nie an diesem Computer angemeldet</translation>
    </message>
    <message id="dtmappdata.sterrmsg004">
        <source>No internet connection is available. Do you want to work off line?</source>
        <translation>Es ist keine Internetverbindung verfügbar. Möchten Sie offline arbeiten?</translation>
    </message>
    <message id="dtmappdata.sterrmsg005">
        <source>No internet connection is available!</source>
        <translation>Es ist keine Internetverbindung verfügbar!</translation>
    </message>
    <message id="dtmappdata.sterrmsg007">
        <source>A synchronization error has occurred. Please try again or press Ctrl-F5 to make a full synchronization from server.</source>
        <translation>Bei der Synchronisierung ist ein Fehler aufgetreten. Bitte versuchen Sie es erneut oder drücken Sie Strg-F5, um eine vollständige Synchronisierung vom Server durchzuführen.</translation>
    </message>
    <message id="dtmappdata.sterror_datasetnotopen">
        <source>The dataset is not open</source>
        <translation>Die Datenmenge ist nicht geöffnet</translation>
    </message>
    <message id="dtmappdata.sterror">
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message id="dtmappdata.stwarning">
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message id="dtmappdata.stinformation">
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message id="dtmappdata.stconfirmation">
        <source>Confirmation</source>
        <translation>Bestätigung</translation>
    </message>
    <message id="dtmappdata.stmsg_downloadingtasks">
        <source>Downloading New Tasks...</source>
        <translation>Neue Aufgaben werden heruntergeladen...</translation>
    </message>
    <message id="dtmappdata.stlanguagename">
        <source>English</source>
        <translation>Deutsch</translation>
    </message>
    <message id="dtmappdata.stn_non_deposited">
        <source>Non Deposited</source>
        <translation>Nicht hinterlegt</translation>
    </message>
    <message id="dtmappdata.stn_notreaded">
        <source>Not Yet Read</source>
        <translation>Noch nicht gelesen</translation>
    </message>
    <message id="dtmappdata.stn_workingonit">
        <source>Working On It</source>
        <translation>In Bearbeitung</translation>
    </message>
    <message id="dtmappdata.stn_needmoretimeinfo">
        <source>Need More Time</source>
        <translation>Mehr Zeit benötigt</translation>
    </message>
    <message id="dtmappdata.stn_complete">
        <source>Complete!</source>
        <translation>Erledigt!</translation>
    </message>
    <message id="dtmappdata.stn_rejected">
        <source>Rejected!</source>
        <translation>Abgelehnt!</translation>
    </message>
    <message id="dtmappdata.stn_killed">
        <source>Killed</source>
        <translation>Abgebrochen</translation>
    </message>
    <message id="dtmappdata.stn_closed">
        <source>Closed</source>
        <translation>Geschlossen</translation>
    </message>
    <message id="dtmappdata.stmsg_downloadingchanges">
        <source>Updating Tasks...</source>
        <translation>Aufgaben werden aktualisiert...</translation>
    </message>
    <message id="dtmappdata.stmsg_uploadingnotes">
        <source>Sending new task notes...</source>
        <translation>Neue Aufgabennotizen werden gesendet...</translation>
    </message>
    <message id="dtmappdata.stmsg_uploadingtaskproposals">
        <source>Sending new task proposals...</source>
        <translation>Neue Aufgabenvorschläge werden gesendet...</translation>
    </message>
    <message id="dtmappdata.stmsg_downloadingtaskrecurrences">
        <source>Sending new task recurrences...</source>
        <translation>Neue Aufgabenwiederholungen werden gesendet...</translation>
    </message>
    <message id="dtmappdata.stmsg_downloadingrecurrences">
        <source>Downloading New Recurrences...</source>
        <translation>Neue Wiederholungen werden heruntergeladen...</translation>
    </message>
    <message id="dtmappdata.stmsg_downloadingcoworkers">
        <source>Updating Co-Workers List...</source>
        <translation>Kollegenliste wird aktualisiert...</translation>
    </message>
    <message id="dtmappdata.stmgs_sendungfile">
        <source>Sending attachment</source>
        <translation>Anhang wird gesendet</translation>
    </message>
    <message id="dtmappdata.stmsg_updatingfile">
        <source>Uploading File...</source>
        <translation>Datei wird hochgeladen...</translation>
    </message>
    <message id="dtmappdata.stmsg_finishingsynchro">
        <source>Finishing Last Details...</source>
        <translation>Letzte Details werden abgeschlossen...</translation>
    </message>
</context>
<context>
    <name>fMyMessageDlg</name>
    <message id="fmymessagedlg.stinformation">
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message id="fmymessagedlg.stconfirmation">
        <source>Confirmation</source>
        <translation>Bestätigung</translation>
    </message>
    <message id="fmymessagedlg.sterror">
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message id="fmymessagedlg.stwarning">
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message id="fmymessagedlg.stprogress">
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message id="fmymessagedlg.stnotshowmessage">
        <source>Do not show this message again</source>
        <translation>Diese Meldung nicht mehr anzeigen</translation>
    </message>
    <message id="fmymessagedlg.stbanuser">
        <source>I want to block this person</source>
        <translation>Ich möchte diese Person blockieren</translation>
    </message>
    <message id="fmymessagedlg.stanerroroccurred">
        <source>An error has occurred. Error code</source>
        <translation>Ein Fehler ist aufgetreten. Fehlercode</translation>
    </message>
    <message id="fmymessagedlg.stmsgprocesscanceled">
        <source>Process cancelled by user request</source>
        <translation>Vorgang auf Wunsch des Benutzers abgebrochen</translation>
    </message>
    <message id="fmymessagedlg.stok">
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message id="fmymessagedlg.styes">
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message id="fmymessagedlg.stno">
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message id="fmymessagedlg.btnok">
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message id="fmymessagedlg.btncancel">
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>fOptions</name>
    <message id="foptions.stconfigurationoptions">
        <source>Configuration Options</source>
        <translation>Konfigurationsoptionen</translation>
    </message>
    <message id="foptions.stconfirm">
        <source>Please confirm</source>
        <translation>Bitte bestätigen</translation>
    </message>
    <message id="foptions.strestoredef">
        <source>Do you want to restore the default settings?</source>
        <translation>Möchten Sie die Standardeinstellungen wiederherstellen?</translation>
    </message>
    <message id="foptions.stautostartfailed">
        <source>The start at log-on could not be saved in %1.</source>
        <translation>Der Start bei der Anmeldung konnte nicht in %1 gespeichert werden.</translation>
    </message>
    <message id="foptions.strestored">
        <source>The default settings has been restored.</source>
        <translation>Die Standardeinstellungen wurden wiederhergestellt.</translation>
    </message>
    <message id="foptions.tspreferences">
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message id="foptions.tsnewtasksettings">
        <source>New Task Settings</source>
        <translation>Einstellungen für neue Aufgaben</translation>
    </message>
    <message id="foptions.tsserversettings">
        <source>Server Settings</source>
        <translation>Servereinstellungen</translation>
    </message>
    <message id="foptions.tsproxysettings">
        <source>Proxy Settings</source>
        <translation>Proxy-Einstellungen</translation>
    </message>
    <message id="foptions.chksendnewtasksinmediatly">
        <source>Deposit New Tasks Immediately into Server</source>
        <translation>Neue Aufgaben sofort auf dem Server hinterlegen</translation>
    </message>
    <message id="foptions.chkshowhints">
        <source>Show Hints on Forms and Task Monitor </source>
        <translation>Hinweise in Fenstern und im Aufgabenmonitor anzeigen</translation>
    </message>
    <message id="foptions.chkrunatstart">
        <source>Start Tarvix™ at Log-on</source>
        <translation>Tarvix™ bei der Anmeldung starten</translation>
    </message>
    <message id="foptions.chkhintsontray">
        <source>Show Task Hints on Tray Icon</source>
        <translation>Aufgabenhinweise am Symbol im Infobereich anzeigen</translation>
    </message>
    <message id="foptions.rbuselasttasksettings">
        <source>Use Settings of the Last Task</source>
        <translation>Einstellungen der letzten Aufgabe verwenden</translation>
    </message>
    <message id="foptions.rbcustomnewtask">
        <source>Default New Task Settings</source>
        <translation>Standardeinstellungen für neue Aufgaben</translation>
    </message>
    <message id="foptions.lbldefaultperformer">
        <source>To</source>
        <translation>An</translation>
    </message>
    <message id="foptions.lbldefaultdate">
        <source>Due Date</source>
        <translation>Fälligkeitsdatum</translation>
    </message>
    <message id="foptions.cmbdefaultdate.items">
        <source>Same Day
Next Day
Next Business Day
Two Days from Today
Three Days from Today
Friday of This Week
Monday of Next Week</source>
        <translation>Am selben Tag
Nächster Tag
Nächster Werktag
In zwei Tagen
In drei Tagen
Freitag dieser Woche
Montag nächster Woche</translation>
    </message>
    <message id="foptions.lbldefaulttime">
        <source>Due Time</source>
        <translation>Fällig um</translation>
    </message>
    <message id="foptions.lbltimetospend">
        <source>Time To Spend</source>
        <translation>Zeitaufwand</translation>
    </message>
    <message id="foptions.lbldefhours">
        <source>h</source>
        <translation>Std.</translation>
    </message>
    <message id="foptions.lbldefminutes">
        <source>m</source>
        <translation>Min.</translation>
    </message>
    <message id="foptions.lblhostname">
        <source>Host Name</source>
        <translation>Hostname</translation>
    </message>
    <message id="foptions.lblcheckperiod">
        <source>Check for New Tasks &amp;&amp; Changes Every</source>
        <translation>Auf neue Aufgaben &amp;&amp; Änderungen prüfen alle</translation>
    </message>
    <message id="foptions.lblminutes">
        <source>Minutes</source>
        <translation>Minuten</translation>
    </message>
    <message id="foptions.rbdirectconnection">
        <source>Direct Connection</source>
        <translation>Direkte Verbindung</translation>
    </message>
    <message id="foptions.rbmanualproxy">
        <source>Manual Proxy Settings</source>
        <translation>Manuelle Proxy-Einstellungen</translation>
    </message>
    <message id="foptions.lblproxyserver">
        <source>Proxy Server</source>
        <translation>Proxyserver</translation>
    </message>
    <message id="foptions.lblproxyport">
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message id="foptions.lblproxyusername">
        <source>User Name</source>
        <translation>Benutzername</translation>
    </message>
    <message id="foptions.lblproxypassword">
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message id="foptions.btnaccept">
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message id="foptions.brncancel">
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message id="foptions.actrestoreoptions">
        <source>Restore Defaults</source>
        <translation>Standardwerte wiederherstellen</translation>
    </message>
    <message id="foptions.actrestoreoptions.hint">
        <source>Click here to Restore the Values to an Installation Default.</source>
        <translation>Klicken Sie hier, um die Werte der Installation wiederherzustellen.</translation>
    </message>
    <message id="foptions.tscalendarfeed">
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message id="foptions.lblcalendarfeed">
        <source>Calendar programs (Thunderbird, GNOME Calendar, Evolution) can subscribe to this address to show your tasks with their due dates. Anyone who knows it can read your tasks: renew it to shut the old address out.</source>
        <translation>Kalenderprogramme (Thunderbird, GNOME Kalender, Evolution) können diese Adresse abonnieren, um Ihre Aufgaben mit ihren Fälligkeitsterminen anzuzeigen. Jeder, der sie kennt, kann Ihre Aufgaben lesen: Erneuern Sie sie, um die alte Adresse zu sperren.</translation>
    </message>
    <message id="foptions.lblcalendaraddress">
        <source>Feed &amp;Address</source>
        <translation>&amp;Kalenderadresse</translation>
    </message>
    <message id="foptions.btncopycalendarfeed">
        <source>Co&amp;py Address</source>
        <translation>Adresse ko&amp;pieren</translation>
    </message>
    <message id="foptions.btnrenewcalendarfeed">
        <source>Re&amp;new Address...</source>
        <translation>Adresse er&amp;neuern...</translation>
    </message>
    <message id="foptions.stcalendaroffline">
        <source>The address can be shown only while Tarvix™ is connected to the service.</source>
        <translation>Die Adresse kann nur angezeigt werden, während Tarvix™ mit dem Dienst verbunden ist.</translation>
    </message>
    <message id="foptions.stcalendarcopied">
        <source>The address has been copied to the clipboard.</source>
        <translation>Die Adresse wurde in die Zwischenablage kopiert.</translation>
    </message>
    <message id="foptions.stcalendarrenew">
        <source>Calendar programs subscribed to the current address will no longer receive your tasks. Do you want a new address?</source>
        <translation>Kalenderprogramme, die die aktuelle Adresse abonniert haben, erhalten Ihre Aufgaben nicht mehr. Möchten Sie eine neue Adresse?</translation>
    </message>
    <message id="foptions.stcalendarrenewed">
        <source>A new address is in place: subscribe to it again in your calendar programs.</source>
        <translation>Eine neue Adresse ist eingerichtet: Abonnieren Sie sie in Ihren Kalenderprogrammen erneut.</translation>
    </message>
</context>
<context>
    <name>uUpdateCheck</name>
    <message id="uupdatecheck.stnewupdates">
        <source>New Update!</source>
        <translation>Neues Update!</translation>
    </message>
    <message id="uupdatecheck.stnewupdatechoose">
        <source>There is a new update available for %1. Would you like to update the program now?</source>
        <translation>Für %1 ist ein neues Update verfügbar. Möchten Sie das Programm jetzt aktualisieren?</translation>
    </message>
    <message id="uupdatecheck.stwrongcrcgoupdate">
        <source>There is a new update available. You must get the update now in order to continue using %1 successfully.</source>
        <translation>Ein neues Update ist verfügbar. Sie müssen es jetzt installieren, um %1 weiterhin problemlos nutzen zu können.</translation>
    </message>
    <message id="uupdatecheck.stupdatedeletemanually">
        <source>In order to update version, please manually delete this file: %1</source>
        <translation>Um die Version zu aktualisieren, löschen Sie bitte diese Datei manuell: %1</translation>
    </message>
    <message id="uupdatecheck.stsysteminstall">
        <source>%1 was installed by the system's package manager, which also brings its updates. Please update it with the package manager.</source>
        <translation>%1 wurde von der Paketverwaltung des Systems installiert, die auch seine Aktualisierungen bringt. Bitte aktualisieren Sie es mit der Paketverwaltung.</translation>
    </message>
    <message id="uupdatecheck.stupdaternotstarted">
        <source>The update program could not be started: %1</source>
        <translation>Das Aktualisierungsprogramm konnte nicht gestartet werden: %1</translation>
    </message>
</context>
<context>
    <name>fConfirmUpdates</name>
    <message id="fconfirmupdates.stupdater">
        <source> Updater</source>
        <translation> Aktualisierung</translation>
    </message>
    <message id="fconfirmupdates.stmessage">
        <source>In order to assure the best user experience possible, %1 needs to check that you have installed the latest version. Please press on the "Next" button to proceed</source>
        <translation>Um Ihnen die bestmögliche Nutzung zu gewährleisten, muss %1 prüfen, ob die neueste Version installiert ist. Bitte klicken Sie auf "Weiter", um fortzufahren</translation>
    </message>
    <message id="fconfirmupdates.chkalwaysnotify">
        <source>Always notify me before downloading updates</source>
        <translation>Mich vor dem Herunterladen von Updates immer benachrichtigen</translation>
    </message>
    <message id="fconfirmupdates.btnaccept">
        <source>&amp;Next</source>
        <translation>&amp;Weiter</translation>
    </message>
</context>
<context>
    <name>fPlomoMainWindow alerts and quick task</name>
    <message id="fplomomainwindow.stsynchronizing">
        <source>Synchronizing...</source>
        <translation>Synchronisiere...</translation>
    </message>
    <message id="fplomomainwindow.stsync">
        <source>Synchronization</source>
        <translation>Synchronisierung</translation>
    </message>
    <message id="fplomomainwindow.stlooknewtask">
        <source>Looking for new tasks. Please wait...</source>
        <translation>Suche nach neuen Aufgaben. Bitte warten...</translation>
    </message>
    <message id="fplomomainwindow.stcompletesync">
        <source>Complete Synchronization</source>
        <translation>Vollständige Synchronisierung</translation>
    </message>
    <message id="fplomomainwindow.stdeletelocaltaskwait">
        <source>Deleting local tasks. Please wait...</source>
        <translation>Lokale Aufgaben werden gelöscht. Bitte warten...</translation>
    </message>
    <message id="fplomomainwindow.stsometaskatention">
        <source> - Some Tasks Need Your Attention!</source>
        <translation> - Einige Aufgaben brauchen Ihre Aufmerksamkeit!</translation>
    </message>
    <message id="fplomomainwindow.stsometaskdelayedchngd">
        <source>Some tasks need your attention!</source>
        <translation>Einige Aufgaben brauchen Ihre Aufmerksamkeit!</translation>
    </message>
    <message id="fplomomainwindow.stadmsign">
        <source> </source>
        <translation> </translation>
    </message>
    <message id="fplomomainwindow.stdelayedtasksone">
        <source> Delayed Task!</source>
        <translation> verspätete Aufgabe!</translation>
    </message>
    <message id="fplomomainwindow.stdelayedtasks">
        <source> Delayed Tasks!</source>
        <translation> verspätete Aufgaben!</translation>
    </message>
    <message id="fplomomainwindow.stsometaskdelayedone">
        <source> Task is delayed! Take action now!</source>
        <translation> Aufgabe ist verspätet! Handeln Sie jetzt!</translation>
    </message>
    <message id="fplomomainwindow.stsometaskdelayed">
        <source> Tasks are delayed! Take Action Now!</source>
        <translation> Aufgaben sind verspätet! Handeln Sie jetzt!</translation>
    </message>
    <message id="fplomomainwindow.sttaskneedatention">
        <source>Some tasks need Your Attention!</source>
        <translation>Einige Aufgaben brauchen Ihre Aufmerksamkeit!</translation>
    </message>
    <message id="fplomomainwindow.stavspace">
        <source>Attachments free space: %s</source>
        <translation>Freier Speicher für Anhänge: %s</translation>
    </message>
    <message id="fplomomainwindow.sttimezone">
        <source>Time Zone:</source>
        <translation>Zeitzone:</translation>
    </message>
    <message id="fplomomainwindow.stexmsginvaliddate">
        <source>The date selected is invalid! Asking things for past dates is not valid!</source>
        <translation>Das gewählte Datum ist ungültig! Aufgaben für vergangene Termine sind nicht zulässig!</translation>
    </message>
    <message id="fplomomainwindow.lblquicktask">
        <source>Click Here to Create a Quick Task</source>
        <translation>Hier klicken, um eine Schnellaufgabe zu erstellen</translation>
    </message>
    <message id="fplomomainwindow.lblqtperformer">
        <source>To</source>
        <translation>An</translation>
    </message>
    <message id="fplomomainwindow.lblqttitle">
        <source>Subject</source>
        <translation>Betreff</translation>
    </message>
    <message id="fplomomainwindow.lblqtduedate">
        <source>Due Date</source>
        <translation>Fällig am</translation>
    </message>
    <message id="fplomomainwindow.lblqtduetime">
        <source>Due Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message id="fplomomainwindow.lblqthours">
        <source>h</source>
        <translation>Std.</translation>
    </message>
    <message id="fplomomainwindow.lblqtminutes">
        <source>m</source>
        <translation>Min.</translation>
    </message>
    <message id="fplomomainwindow.actcreatequicktask">
        <source>&amp;Assign</source>
        <translation>&amp;Zuweisen</translation>
    </message>
    <message id="fplomomainwindow.btncancelqt">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>fPlomoMainWindow task lists and menus</name>
    <message id="fplomomainwindow.actnewtask">
        <source>&amp;New Task</source>
        <translation>&amp;Neue Aufgabe</translation>
    </message>
    <message id="fplomomainwindow.actnewrecurrenttask">
        <source>New &amp;Recurrent Task</source>
        <translation>Neue &amp;wiederkehrende Aufgabe</translation>
    </message>
    <message id="fplomomainwindow.actsynchronize">
        <source>&amp;Synchronize</source>
        <translation>&amp;Synchronisieren</translation>
    </message>
    <message id="fplomomainwindow.acttotalsynchronize">
        <source>&amp;Total Synchronize</source>
        <translation>V&amp;ollständig synchronisieren</translation>
    </message>
    <message id="fplomomainwindow.actrecurrencemanager">
        <source>&amp;Manage Recurrences</source>
        <translation>Wiederholungen &amp;verwalten</translation>
    </message>
    <message id="fplomomainwindow.actprinttasklist">
        <source>&amp;Print Task List</source>
        <translation>Aufgabenliste &amp;drucken</translation>
    </message>
    <message id="fplomomainwindow.actsearch">
        <source>&amp;Search...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message id="fplomomainwindow.actviewalltasks">
        <source>View &amp;All Tasks</source>
        <translation>&amp;Alle Aufgaben anzeigen</translation>
    </message>
    <message id="fplomomainwindow.actviewduetasks">
        <source>View Past &amp;Due Tasks</source>
        <translation>Ü&amp;berfällige Aufgaben anzeigen</translation>
    </message>
    <message id="fplomomainwindow.actviewtodaydue">
        <source>View &amp;Today &amp;&amp; Due Tasks</source>
        <translation>&amp;Heutige und überfällige Aufgaben anzeigen</translation>
    </message>
    <message id="fplomomainwindow.actviewfuturetasks">
        <source>View &amp;Future Tasks</source>
        <translation>&amp;Zukünftige Aufgaben anzeigen</translation>
    </message>
    <message id="fplomomainwindow.actoptions">
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message id="fplomomainwindow.actlogout">
        <source>&amp;Log Out User...</source>
        <translation>Benutzer &amp;abmelden...</translation>
    </message>
    <message id="fplomomainwindow.actexit">
        <source>&amp;Close Application</source>
        <translation>Anwendung &amp;beenden</translation>
    </message>
    <message id="fplomomainwindow.actaddcoworker">
        <source>&amp;Add a Co-Worker to Your Network</source>
        <translation>&amp;Einen Mitarbeiter zu Ihrem Netzwerk hinzufügen</translation>
    </message>
    <message id="fplomomainwindow.actmanagecoworkers">
        <source>&amp;Manage Co-Workers</source>
        <translation>Mitarbeiter &amp;verwalten</translation>
    </message>
    <message id="fplomomainwindow.actmyprofile">
        <source>&amp;My Profile</source>
        <translation>&amp;Mein Profil</translation>
    </message>
    <message id="fplomomainwindow.actonlinereports">
        <source>On-Line &amp;Reports</source>
        <translation>&amp;Online-Berichte</translation>
    </message>
    <message id="fplomomainwindow.actinvitecoworker">
        <source>&amp;Invite</source>
        <translation>Ein&amp;laden</translation>
    </message>
    <message id="fplomomainwindow.actrunwizard">
        <source>&amp;Introduction Wizard</source>
        <translation>&amp;Einführungsassistent</translation>
    </message>
    <message id="fplomomainwindow.actcopytaskinfo">
        <source>&amp;Copy Task Info</source>
        <translation>Aufgabeninfo &amp;kopieren</translation>
    </message>
    <message id="fplomomainwindow.actcopytaskinfocomments">
        <source>Copy Task Info &amp;With Comments</source>
        <translation>Aufgabeninfo mit K&amp;ommentaren kopieren</translation>
    </message>
    <message id="fplomomainwindow.actkillmultipletasks">
        <source>&amp;Kill Selected Tasks</source>
        <translation>Ausgewählte Aufgaben a&amp;bbrechen</translation>
    </message>
    <message id="fplomomainwindow.actforward">
        <source>&amp;Forward Task</source>
        <translation>Aufgabe &amp;weiterleiten</translation>
    </message>
    <message id="fplomomainwindow.acthelptopics">
        <source>&amp;Help Topics</source>
        <translation>&amp;Hilfethemen</translation>
    </message>
    <message id="fplomomainwindow.actopenhelp">
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message id="fplomomainwindow.actwhatis">
        <source>&amp;What Is This Program?</source>
        <translation>&amp;Was ist dieses Programm?</translation>
    </message>
    <message id="fplomomainwindow.actwhatsnew">
        <source>What's &amp;New</source>
        <translation>Was ist &amp;neu</translation>
    </message>
    <message id="fplomomainwindow.actcomments">
        <source>&amp;Send FeedBack</source>
        <translation>&amp;Feedback senden</translation>
    </message>
    <message id="fplomomainwindow.actsearchforupdates">
        <source>Search For &amp;Updates...</source>
        <translation>Nach &amp;Updates suchen...</translation>
    </message>
    <message id="fplomomainwindow.actabout">
        <source>&amp;About...</source>
        <translation>Ü&amp;ber...</translation>
    </message>
    <message id="fplomomainwindow.actlanguageeng">
        <source>&amp;English</source>
        <translation>&amp;English</translation>
    </message>
    <message id="fplomomainwindow.actlanguageesp">
        <source>E&amp;spañol</source>
        <translation>E&amp;spañol</translation>
    </message>
    <message id="fplomomainwindow.actlanguageger">
        <source>&amp;Deutsch</source>
        <translation>&amp;Deutsch</translation>
    </message>
    <message id="fplomomainwindow.actshowhidequicktask">
        <source>&amp;Quick Task</source>
        <translation>S&amp;chnellaufgabe</translation>
    </message>
    <message id="fplomomainwindow.actshowhideinvitecwkr">
        <source>&amp;Invite Coworker</source>
        <translation>Mitarbeiter &amp;einladen</translation>
    </message>
    <message id="fplomomainwindow.mnutask">
        <source>&amp;Task</source>
        <translation>&amp;Aufgabe</translation>
    </message>
    <message id="fplomomainwindow.mnuview">
        <source>&amp;View</source>
        <translation>A&amp;nsicht</translation>
    </message>
    <message id="fplomomainwindow.mnucoworkers">
        <source>&amp;Co-Workers</source>
        <translation>&amp;Mitarbeiter</translation>
    </message>
    <message id="fplomomainwindow.mnuconfiguration">
        <source>C&amp;onfiguration</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message id="fplomomainwindow.mnulanguage">
        <source>&amp;Language</source>
        <translation>&amp;Sprache</translation>
    </message>
    <message id="fplomomainwindow.mnuhelp">
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message id="fplomomainwindow.mnulistview">
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message id="fplomomainwindow.lvmytasks.hint">
        <source>These tasks need immediate action. A task in bold means that it suffered a change of status, or a new comment/attachment was added.</source>
        <translation>Diese Aufgaben erfordern sofortiges Handeln. Eine fett dargestellte Aufgabe hat ihren Status geändert oder einen neuen Kommentar oder Anhang erhalten.</translation>
    </message>
    <message id="fplomomainwindow.stna">
        <source>NA</source>
        <translation>k. A.</translation>
    </message>
    <message id="fplomomainwindow.stoffline">
        <source>( OffLine )</source>
        <translation>( Offline )</translation>
    </message>
    <message id="fplomomainwindow.stmytaskstitle">
        <source> Tasks That Require My Action</source>
        <translation> Aufgaben, die meine Aktion erfordern</translation>
    </message>
    <message id="fplomomainwindow.stotherstaskstitle">
        <source> Tasks That Require Other Peoples' Action</source>
        <translation> Aufgaben, die die Aktion anderer erfordern</translation>
    </message>
    <message id="fplomomainwindow.staskkilltasks">
        <source>Do you really want to kill the selected tasks?</source>
        <translation>Wollen Sie die ausgewählten Aufgaben wirklich abbrechen?</translation>
    </message>
    <message id="fplomomainwindow.stwriteemailadd">
        <source>write e-mail address</source>
        <translation>E-Mail-Adresse eingeben</translation>
    </message>
    <message id="fplomomainwindow.stcolid">
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message id="fplomomainwindow.stcolstatus">
        <source>Task Status</source>
        <translation>Aufgabenstatus</translation>
    </message>
    <message id="fplomomainwindow.stcolduedate">
        <source>Due Date</source>
        <translation>Fälligkeitsdatum</translation>
    </message>
    <message id="fplomomainwindow.stcoltimeleft">
        <source>Time Left</source>
        <translation>Verbleibende Zeit</translation>
    </message>
    <message id="fplomomainwindow.stcolfrom">
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message id="fplomomainwindow.stcolto">
        <source>To</source>
        <translation>An</translation>
    </message>
    <message id="fplomomainwindow.stcolsubject">
        <source>Task Subject</source>
        <translation>Betreff der Aufgabe</translation>
    </message>
    <message id="fplomomainwindow.stduedateformat">
        <source>d MMM yyyy</source>
        <translation>d. MMM yyyy</translation>
    </message>
    <message id="fplomomainwindow.ststatusended">
        <source>Ended</source>
        <translation>Beendet</translation>
    </message>
    <message id="dtmappdata.stlate">
        <source>late</source>
        <translation>überfällig</translation>
    </message>
    <message id="dtmappdata.stminute">
        <source>minute</source>
        <translation>Minute</translation>
    </message>
    <message id="dtmappdata.stminutes">
        <source>minutes</source>
        <translation>Minuten</translation>
    </message>
    <message id="dtmappdata.sthour">
        <source>hour</source>
        <translation>Stunde</translation>
    </message>
    <message id="dtmappdata.sthours">
        <source>hours</source>
        <translation>Stunden</translation>
    </message>
    <message id="dtmappdata.stdays">
        <source>days</source>
        <translation>Tage</translation>
    </message>
    <message id="dtmappdata.stmonth">
        <source>month</source>
        <translation>Monat</translation>
    </message>
    <message id="dtmappdata.stmonths">
        <source>months</source>
        <translation>Monate</translation>
    </message>
    <message id="fplomomainwindow.strefusednotice">
        <source>%1 change(s) refused by the service</source>
        <translation>%1 Änderung(en) vom Dienst abgelehnt</translation>
    </message>
</context>
<context>
    <name>SessionController</name>
    <message id="sessioncontroller.stsearchingupdates">
        <source>Searching for application updates. Please wait..</source>
        <translation>Suche nach Programmaktualisierungen. Bitte warten..</translation>
    </message>
    <message id="sessioncontroller.stlogin">
        <source>Log In</source>
        <translation>Anmelden</translation>
    </message>
    <message id="sessioncontroller.stsevererror">
        <source>Server Error</source>
        <translation>Serverfehler</translation>
    </message>
    <message id="sessioncontroller.stpassword">
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message id="sessioncontroller.stinvalidmailpwd">
        <source>Invalid E-Mail or Password</source>
        <translation>Ungültige E-Mail-Adresse oder ungültiges Passwort</translation>
    </message>
    <message id="sessioncontroller.stpleasetryagain">
        <source>Please try again!</source>
        <translation>Bitte versuchen Sie es erneut!</translation>
    </message>
    <message id="sessioncontroller.stloginsrvrwait">
        <source>Login Into Server. Please wait...</source>
        <translation>Anmeldung am Server. Bitte warten...</translation>
    </message>
    <message id="sessioncontroller.stconfirm">
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message id="sessioncontroller.stlogout">
        <source>Log Out</source>
        <translation>Abmelden</translation>
    </message>
    <message id="sessioncontroller.staskclosesession">
        <source>Close Your Session?</source>
        <translation>Sitzung beenden?</translation>
    </message>
    <message id="sessioncontroller.stendingsession">
        <source>Ending Session</source>
        <translation>Sitzung wird beendet</translation>
    </message>
    <message id="sessioncontroller.stloggingout">
        <source>Logging Out user. Please wait...</source>
        <translation>Benutzer wird abgemeldet. Bitte warten...</translation>
    </message>
    <message id="sessioncontroller.sttoomanysignins">
        <source>Too many sign-in attempts; try again in %1 seconds</source>
        <translation>Zu viele Anmeldeversuche; versuchen Sie es in %1 Sekunden erneut</translation>
    </message>
    <message id="sessioncontroller.sttoomanysignins1">
        <source>Too many sign-in attempts; try again in 1 second</source>
        <translation>Zu viele Anmeldeversuche; versuchen Sie es in 1 Sekunde erneut</translation>
    </message>
    <message id="sessioncontroller.stsigninpaused">
        <source>Sign-In Paused</source>
        <translation>Anmeldung pausiert</translation>
    </message>
</context>
<context>
    <name>fPassword</name>
    <message id="fpassword.stlogintoapp">
        <source>Login To </source>
        <translation>Anmelden bei </translation>
    </message>
    <message id="fpassword.lblemail">
        <source>E-Mail:</source>
        <translation>E-Mail:</translation>
    </message>
    <message id="fpassword.lblpassword">
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message id="fpassword.chkloginautomatically">
        <source>Log this user on automatically</source>
        <translation>Diesen Benutzer automatisch anmelden</translation>
    </message>
    <message id="fpassword.lblforgotpassword">
        <source>Forget Your Password?</source>
        <translation>Passwort vergessen?</translation>
    </message>
    <message id="fpassword.actaccept">
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message id="fpassword.btncancel">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="fpassword.btncancel.hint">
        <source>Close the application</source>
        <translation>Anwendung schließen</translation>
    </message>
    <message id="fpassword.actnewuser">
        <source>&amp;New User</source>
        <translation>&amp;Neuer Benutzer</translation>
    </message>
</context>
<context>
    <name>fRefusedRows</name>
    <message id="frefusedrows.stcaption">
        <source>Changes the service refused</source>
        <translation>Vom Dienst abgelehnte Änderungen</translation>
    </message>
    <message id="frefusedrows.stintro">
        <source>The service did not accept these changes. They stay here, unsent, until you discard them or send them again; everything else keeps synchronizing.</source>
        <translation>Der Dienst hat diese Änderungen nicht angenommen. Sie bleiben hier ungesendet, bis Sie sie verwerfen oder erneut senden; alles andere wird weiter synchronisiert.</translation>
    </message>
    <message id="frefusedrows.stcolchange">
        <source>Change</source>
        <translation>Änderung</translation>
    </message>
    <message id="frefusedrows.stcoltask">
        <source>Task</source>
        <translation>Aufgabe</translation>
    </message>
    <message id="frefusedrows.stcolreason">
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message id="frefusedrows.sttext">
        <source>Your text (edit it before sending again):</source>
        <translation>Ihr Text (vor dem erneuten Senden bearbeiten):</translation>
    </message>
    <message id="frefusedrows.stdiscard">
        <source>Discard Change</source>
        <translation>Änderung verwerfen</translation>
    </message>
    <message id="frefusedrows.stsendagain">
        <source>Send Again</source>
        <translation>Erneut senden</translation>
    </message>
    <message id="frefusedrows.stclose">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message id="frefusedrows.stkindnewtask">
        <source>New task</source>
        <translation>Neue Aufgabe</translation>
    </message>
    <message id="frefusedrows.stkindtaskchange">
        <source>Task change</source>
        <translation>Aufgabenänderung</translation>
    </message>
    <message id="frefusedrows.stkindkill">
        <source>Deletion</source>
        <translation>Löschung</translation>
    </message>
    <message id="frefusedrows.stkindnote">
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message id="frefusedrows.stkindproposal">
        <source>Time proposal</source>
        <translation>Zeitvorschlag</translation>
    </message>
    <message id="frefusedrows.stkindattachment">
        <source>Attachment</source>
        <translation>Anhang</translation>
    </message>
    <message id="frefusedrows.stkindnewrecurrence">
        <source>New recurrence</source>
        <translation>Neue Wiederholung</translation>
    </message>
    <message id="frefusedrows.stkindrecurrencechange">
        <source>Recurrence change</source>
        <translation>Wiederholungsänderung</translation>
    </message>
</context>
<context>
    <name>fEditTask</name>
    <message id="fedittask.stdwnldngfile">
        <source>Downloading File...</source>
        <translation>Datei wird heruntergeladen...</translation>
    </message>
    <message id="fedittask.strcvngatch">
        <source>Receiving Attachment</source>
        <translation>Anhang wird empfangen</translation>
    </message>
</context>
<context>
    <name>fRecurrentTask</name>
    <message id="frecurrenttask.caption">
        <source>Recurrent Task</source>
        <translation>Wiederkehrende Aufgabe</translation>
    </message>
    <message id="frecurrenttask.stnewrecurrenttask">
        <source>Add a New Recurrent Task</source>
        <translation>Neue wiederkehrende Aufgabe hinzufügen</translation>
    </message>
    <message id="frecurrenttask.steditrecurrenttask">
        <source>Edit Recurrent Task</source>
        <translation>Wiederkehrende Aufgabe bearbeiten</translation>
    </message>
    <message id="frecurrenttask.grptask">
        <source>Task information</source>
        <translation>Aufgabeninformationen</translation>
    </message>
    <message id="frecurrenttask.lblperformer">
        <source>To</source>
        <translation>An</translation>
    </message>
    <message id="frecurrenttask.lbltittle">
        <source>Subject</source>
        <translation>Betreff</translation>
    </message>
    <message id="frecurrenttask.lblbody">
        <source>Body</source>
        <translation>Text</translation>
    </message>
    <message id="frecurrenttask.lblduetime">
        <source>Due time</source>
        <translation>Fälligkeitszeit</translation>
    </message>
    <message id="frecurrenttask.lblestimate">
        <source>Estimate (hours, minutes)</source>
        <translation>Schätzung (Stunden, Minuten)</translation>
    </message>
    <message id="frecurrenttask.grprecurrence">
        <source>Recurrence</source>
        <translation>Wiederholung</translation>
    </message>
    <message id="frecurrenttask.rbdaily">
        <source>Daily</source>
        <translation>Täglich</translation>
    </message>
    <message id="frecurrenttask.rbweekly">
        <source>Weekly</source>
        <translation>Wöchentlich</translation>
    </message>
    <message id="frecurrenttask.rbmonthly">
        <source>Monthly</source>
        <translation>Monatlich</translation>
    </message>
    <message id="frecurrenttask.rbannually">
        <source>Annually</source>
        <translation>Jährlich</translation>
    </message>
    <message id="frecurrenttask.rbdailya">
        <source>Repeat each</source>
        <translation>Wiederholen alle</translation>
    </message>
    <message id="frecurrenttask.lbldailydays">
        <source>days</source>
        <translation>Tage</translation>
    </message>
    <message id="frecurrenttask.rbdailyb">
        <source>Every working day</source>
        <translation>Jeden Werktag</translation>
    </message>
    <message id="frecurrenttask.lblweeklyeach">
        <source>Every</source>
        <translation>Alle</translation>
    </message>
    <message id="frecurrenttask.lblweeklyweeks">
        <source>weeks on</source>
        <translation>Wochen am</translation>
    </message>
    <message id="frecurrenttask.lblweeklyhint">
        <source>Ctrl + Click to select more than one</source>
        <translation>Strg + Klick, um mehrere auszuwählen</translation>
    </message>
    <message id="frecurrenttask.rbmonthlya">
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message id="frecurrenttask.lblmonthlyaof">
        <source>of every</source>
        <translation>jedes</translation>
    </message>
    <message id="frecurrenttask.lblmonthlyamonths">
        <source>month(s)</source>
        <translation>Monat(e)</translation>
    </message>
    <message id="frecurrenttask.rbmonthlyb">
        <source>The</source>
        <translation>Am</translation>
    </message>
    <message id="frecurrenttask.lblmonthlybof">
        <source>of every</source>
        <translation>jedes</translation>
    </message>
    <message id="frecurrenttask.lblmonthlybmonths">
        <source>month(s)</source>
        <translation>Monat(e)</translation>
    </message>
    <message id="frecurrenttask.rbanuallya">
        <source>Every</source>
        <translation>Jeden</translation>
    </message>
    <message id="frecurrenttask.lblanuallyaonday">
        <source>on day</source>
        <translation>am Tag</translation>
    </message>
    <message id="frecurrenttask.rbanuallyb">
        <source>Every</source>
        <translation>Jeden</translation>
    </message>
    <message id="frecurrenttask.lblanuallybof">
        <source>of</source>
        <translation>im</translation>
    </message>
    <message id="frecurrenttask.grprange">
        <source>Start and end</source>
        <translation>Beginn und Ende</translation>
    </message>
    <message id="frecurrenttask.lblrepstartat">
        <source>Starting</source>
        <translation>Beginnend</translation>
    </message>
    <message id="frecurrenttask.rbrepneverends">
        <source>Never ends</source>
        <translation>Endet nie</translation>
    </message>
    <message id="frecurrenttask.rbrependafter">
        <source>After</source>
        <translation>Nach</translation>
    </message>
    <message id="frecurrenttask.lblrepetitions">
        <source>repetitions</source>
        <translation>Wiederholungen</translation>
    </message>
    <message id="frecurrenttask.rbrepexactdate">
        <source>Exact date</source>
        <translation>Genaues Datum</translation>
    </message>
    <message id="frecurrenttask.lbldaysbeforea">
        <source>Deposit the task</source>
        <translation>Aufgabe einstellen</translation>
    </message>
    <message id="frecurrenttask.lbldaysbeforeb">
        <source>days before Due Date</source>
        <translation>Tage vor dem Fälligkeitsdatum</translation>
    </message>
    <message id="frecurrenttask.lblnextdates">
        <source>Next tasks due:</source>
        <translation>Nächste Aufgaben fällig:</translation>
    </message>
    <message id="frecurrenttask.stnonextdates">
        <source>No task will be created with these settings.</source>
        <translation>Mit diesen Einstellungen wird keine Aufgabe erstellt.</translation>
    </message>
    <message id="frecurrenttask.grpresult">
        <source>Result and notification</source>
        <translation>Ergebnis und Benachrichtigung</translation>
    </message>
    <message id="frecurrenttask.lblresult">
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message id="frecurrenttask.lblaction">
        <source>Notify</source>
        <translation>Benachrichtigen</translation>
    </message>
    <message id="frecurrenttask.lblnotifymethod">
        <source>Method</source>
        <translation>Methode</translation>
    </message>
    <message id="frecurrenttask.lblemail">
        <source>E-mail</source>
        <translation>E-Mail</translation>
    </message>
    <message id="frecurrenttask.cbxresult.items">
        <source>Don't Ask For a Result
Integer (Ex. 1)
Decimal (Ex. 1.5)
Free Text
File Attachment</source>
        <translation>Kein Ergebnis anfordern
Ganzzahl (Bsp. 1)
Dezimalzahl (Bsp. 1.5)
Freier Text
Dateianhang</translation>
    </message>
    <message id="frecurrenttask.cbxaction.items">
        <source>Do Not Notify
Notify When Task Is Completed
Notify If Task Is Not Completed On Time
Notify In Both Cases</source>
        <translation>Nicht benachrichtigen
Benachrichtigen, wenn die Aufgabe erledigt ist
Benachrichtigen, wenn die Aufgabe nicht rechtzeitig erledigt ist
In beiden Fällen benachrichtigen</translation>
    </message>
    <message id="frecurrenttask.cbxnotifymethod.items">
        <source>As a Task
As an E-mail</source>
        <translation>Als Aufgabe
Als E-Mail</translation>
    </message>
    <message id="frecurrenttask.actsavenew">
        <source>&amp;Save New</source>
        <translation>Neu &amp;speichern</translation>
    </message>
    <message id="frecurrenttask.actupdate">
        <source>&amp;Update</source>
        <translation>&amp;Aktualisieren</translation>
    </message>
    <message id="frecurrenttask.btnclose">
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message id="frecurrenttask.sterrormsg_startdate">
        <source>Start date must be in the present or future.</source>
        <translation>Das Startdatum muss heute oder in der Zukunft liegen.</translation>
    </message>
    <message id="frecurrenttask.sterrormsg_enddate">
        <source>End date must be ahead of the start date.</source>
        <translation>Das Enddatum muss nach dem Startdatum liegen.</translation>
    </message>
    <message id="frecurrenttask.stnotvalidemail">
        <source>Invalid E-mail. Please verify</source>
        <translation>Ungültige E-Mail. Bitte überprüfen</translation>
    </message>
    <message id="frecurrenttask.stchngrecurr">
        <source>Change Recurrence</source>
        <translation>Wiederholung ändern</translation>
    </message>
    <message id="frecurrenttask.stmodrecurrsettings">
        <source>You have modified Recurrence settings, </source>
        <translation>Sie haben die Wiederholungseinstellungen geändert, </translation>
    </message>
    <message id="frecurrenttask.stnow">
        <source>now </source>
        <translation>jetzt </translation>
    </message>
    <message id="frecurrenttask.stcalculaterep">
        <source>will calculate the repetition </source>
        <translation>berechnet die Wiederholung </translation>
    </message>
    <message id="frecurrenttask.ststartingdate">
        <source>starting off of the following date: </source>
        <translation>ab folgendem Datum: </translation>
    </message>
    <message id="frecurrenttask.stcancelchngtask">
        <source>Do you want to cancel changes to this task?</source>
        <translation>Möchten Sie die Änderungen an dieser Aufgabe verwerfen?</translation>
    </message>
    <message id="frecurrenttask.stpleaseconfirm">
        <source>Please confirm</source>
        <translation>Bitte bestätigen</translation>
    </message>
    <message id="frecurrenttask.steach">
        <source>Each </source>
        <translation>Alle </translation>
    </message>
    <message id="frecurrenttask.stdays">
        <source> days</source>
        <translation> Tage</translation>
    </message>
    <message id="frecurrenttask.stevryworkday">
        <source>Every working day</source>
        <translation>Jeden Werktag</translation>
    </message>
    <message id="frecurrenttask.stweekson">
        <source> weeks on: </source>
        <translation> Wochen am: </translation>
    </message>
    <message id="frecurrenttask.stofevry">
        <source> of every </source>
        <translation> jedes </translation>
    </message>
    <message id="frecurrenttask.stmonth_s">
        <source> month(s)</source>
        <translation> Monat(e)</translation>
    </message>
    <message id="frecurrenttask.stthe">
        <source>The </source>
        <translation>Am </translation>
    </message>
    <message id="frecurrenttask.stevry">
        <source>Every </source>
        <translation>Jeden </translation>
    </message>
    <message id="frecurrenttask.stonday">
        <source> on day </source>
        <translation> am Tag </translation>
    </message>
    <message id="frecurrenttask.stof">
        <source> of </source>
        <translation> im </translation>
    </message>
    <message id="frecurrenttask.stlastday">
        <source>Last</source>
        <translation>Letzten</translation>
    </message>
    <message id="frecurrenttask.stweekdaynames">
        <source>Monday
Tuesday
Wednesday
Thursday
Friday
Saturday
Sunday</source>
        <translation>Montag
Dienstag
Mittwoch
Donnerstag
Freitag
Samstag
Sonntag</translation>
    </message>
    <message id="frecurrenttask.stmonthnames">
        <source>January
February
March
April
May
June
July
August
September
October
November
December</source>
        <translation>Januar
Februar
März
April
Mai
Juni
Juli
August
September
Oktober
November
Dezember</translation>
    </message>
    <message id="frecurrenttask.stcardinals">
        <source>First
Second
Third
Fourth
Last</source>
        <translation>ersten
zweiten
dritten
vierten
letzten</translation>
    </message>
</context>
<context>
    <name>fRecurrencesManager</name>
    <message id="frecurrencesmanager.caption">
        <source>Recurrent Tasks Management</source>
        <translation>Verwaltung wiederkehrender Aufgaben</translation>
    </message>
    <message id="frecurrencesmanager.lblheader">
        <source>Recurrent Tasks Management</source>
        <translation>Verwaltung wiederkehrender Aufgaben</translation>
    </message>
    <message id="frecurrencesmanager.lvtasks.hint">
        <source>List of recurrent tasks, you can edit changes or delete any of them.</source>
        <translation>Liste der wiederkehrenden Aufgaben; Sie können jede bearbeiten oder löschen.</translation>
    </message>
    <message id="frecurrencesmanager.stcolid">
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message id="frecurrencesmanager.stcolto">
        <source>To</source>
        <translation>An</translation>
    </message>
    <message id="frecurrencesmanager.stcolsubject">
        <source>Task Subject</source>
        <translation>Betreff der Aufgabe</translation>
    </message>
    <message id="frecurrencesmanager.stcolrecurrence">
        <source>Recurrence</source>
        <translation>Wiederholung</translation>
    </message>
    <message id="frecurrencesmanager.stcolnext">
        <source>Next Task</source>
        <translation>Nächste Aufgabe</translation>
    </message>
    <message id="frecurrencesmanager.stna">
        <source>NA</source>
        <translation>k. A.</translation>
    </message>
    <message id="frecurrencesmanager.actnew">
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message id="frecurrencesmanager.actedit">
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message id="frecurrencesmanager.actdelete">
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message id="frecurrencesmanager.btnclose">
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message id="frecurrencesmanager.stmsgdeleterecurrences">
        <source>Are you sure you want to delete this recurrence?</source>
        <translation>Möchten Sie diese Wiederholung wirklich löschen?</translation>
    </message>
    <message id="frecurrencesmanager.stpleaseconfirm">
        <source>Please confirm</source>
        <translation>Bitte bestätigen</translation>
    </message>
</context>
<context>
    <name>Coworkers</name>
    <message id="coworkers.ststatusyouareblocked">
        <source>You are blocked</source>
        <translation>Sie sind blockiert</translation>
    </message>
    <message id="coworkers.ststatuscoworkerisblocked">
        <source>Coworker Is Blocked</source>
        <translation>Mitarbeiter ist blockiert</translation>
    </message>
    <message id="coworkers.ststatusbothblocked">
        <source>Both Blocked</source>
        <translation>Beide blockiert</translation>
    </message>
    <message id="coworkers.ststatusactive">
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message id="coworkers.stcwkactive">
        <source>Has added you as his/her Co-Worker</source>
        <translation>Hat Sie als Mitarbeiter hinzugefügt</translation>
    </message>
    <message id="coworkers.stcwkunlock">
        <source>Has Unblocked You</source>
        <translation>Hat Sie freigegeben</translation>
    </message>
    <message id="coworkers.stcwkadd">
        <source>Has Added You</source>
        <translation>Hat Sie hinzugefügt</translation>
    </message>
    <message id="coworkers.stcwkblocked">
        <source>Has Blocked You</source>
        <translation>Hat Sie blockiert</translation>
    </message>
    <message id="coworkers.stcwkdelete">
        <source>Has Deleted You</source>
        <translation>Hat Sie gelöscht</translation>
    </message>
    <message id="coworkers.stcwkbanned">
        <source>Has Banned You</source>
        <translation>Hat Sie gesperrt</translation>
    </message>
</context>
<context>
    <name>fManageCoworkers</name>
    <message id="fmanagecoworkers.caption">
        <source>Manage Co-Workers</source>
        <translation>Mitarbeiter verwalten</translation>
    </message>
    <message id="fmanagecoworkers.colemail">
        <source>Email</source>
        <translation>E-Mail</translation>
    </message>
    <message id="fmanagecoworkers.colname">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="fmanagecoworkers.colinitials">
        <source>Initials</source>
        <translation>Initialen</translation>
    </message>
    <message id="fmanagecoworkers.colstatus">
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message id="fmanagecoworkers.actadd">
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message id="fmanagecoworkers.actdelete">
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message id="fmanagecoworkers.actblock">
        <source>&amp;Block</source>
        <translation>&amp;Blockieren</translation>
    </message>
    <message id="fmanagecoworkers.actunblock">
        <source>&amp;Un-Block</source>
        <translation>&amp;Freigeben</translation>
    </message>
    <message id="fmanagecoworkers.actviewprofile">
        <source>&amp;View Profile</source>
        <translation>&amp;Profil anzeigen</translation>
    </message>
    <message id="fmanagecoworkers.actclose">
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message id="fmanagecoworkers.stmanagecoworker">
        <source>Manage Co-Workers</source>
        <translation>Mitarbeiter verwalten</translation>
    </message>
    <message id="fmanagecoworkers.stgetcoworkersinfo">
        <source>Getting Co-Worker info...</source>
        <translation>Mitarbeiterdaten werden geladen...</translation>
    </message>
    <message id="fmanagecoworkers.stapplychanges">
        <source>Applying changes...</source>
        <translation>Änderungen werden übernommen...</translation>
    </message>
    <message id="fmanagecoworkers.stserverisoffline">
        <source>This module only works if your internet connection works correctly. Please verify it and synchronize again.</source>
        <translation>Dieses Modul funktioniert nur mit einer funktionierenden Internetverbindung. Bitte prüfen Sie sie und synchronisieren Sie erneut.</translation>
    </message>
    <message id="fmanagecoworkers.stconnectionerror">
        <source>Connection error</source>
        <translation>Verbindungsfehler</translation>
    </message>
    <message id="fmanagecoworkers.stdeleteusertitle">
        <source> - Delete Co-Worker</source>
        <translation> - Mitarbeiter löschen</translation>
    </message>
    <message id="fmanagecoworkers.stdeleteuser">
        <source>Are you sure you want to delete this user?</source>
        <translation>Möchten Sie diesen Benutzer wirklich löschen?</translation>
    </message>
    <message id="fmanagecoworkers.stbanuser">
        <source>If you delete this user, you will remove him/her from your co-workers list. This does not prevent that this person adds you again.</source>
        <translation>Wenn Sie diesen Benutzer löschen, entfernen Sie ihn aus Ihrer Mitarbeiterliste. Das hindert diese Person nicht daran, Sie erneut hinzuzufügen.</translation>
    </message>
</context>
<context>
    <name>fCoworkerListChanges</name>
    <message id="fcoworkerlistchanges.caption">
        <source>Co-Worker List Changes</source>
        <translation>Änderungen der Mitarbeiterliste</translation>
    </message>
    <message id="fcoworkerlistchanges.colemail">
        <source>Email</source>
        <translation>E-Mail</translation>
    </message>
    <message id="fcoworkerlistchanges.colname">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="fcoworkerlistchanges.colaction">
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
    <message id="fcoworkerlistchanges.actresetchangues">
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message id="fcoworkerlistchanges.actshowprofile">
        <source>&amp;View Profile</source>
        <translation>&amp;Profil anzeigen</translation>
    </message>
</context>
<context>
    <name>fAddCoworker</name>
    <message id="faddcoworker.caption">
        <source>- Expand Your Network Of Co-Workers</source>
        <translation>- Erweitern Sie Ihr Mitarbeiternetz</translation>
    </message>
    <message id="faddcoworker.lblstep1title">
        <source>Who do you want to add?</source>
        <translation>Wen möchten Sie hinzufügen?</translation>
    </message>
    <message id="faddcoworker.lblstep1exp">
        <source>Type one or more e-mail addresses, separated by commas or semicolons.</source>
        <translation>Geben Sie eine oder mehrere E-Mail-Adressen ein, getrennt durch Kommas oder Semikolons.</translation>
    </message>
    <message id="faddcoworker.btnimport">
        <source>Address Book...</source>
        <translation>Adressbuch...</translation>
    </message>
    <message id="faddcoworker.btnadvsearch">
        <source>Directory Search</source>
        <translation>Verzeichnissuche</translation>
    </message>
    <message id="faddcoworker.lblstep4title">
        <source>People without an account need basic information</source>
        <translation>Personen ohne Konto brauchen einige Angaben</translation>
    </message>
    <message id="faddcoworker.lblfirstname">
        <source>First Name</source>
        <translation>Vorname</translation>
    </message>
    <message id="faddcoworker.lbllastname">
        <source>Last Name</source>
        <translation>Nachname</translation>
    </message>
    <message id="faddcoworker.lblinitials">
        <source>Initials</source>
        <translation>Initialen</translation>
    </message>
    <message id="faddcoworker.colemail">
        <source>E-mail</source>
        <translation>E-Mail</translation>
    </message>
    <message id="faddcoworker.colfirstname">
        <source>First Name</source>
        <translation>Vorname</translation>
    </message>
    <message id="faddcoworker.collastname">
        <source>Last Name</source>
        <translation>Nachname</translation>
    </message>
    <message id="faddcoworker.colinitials">
        <source>Initials</source>
        <translation>Initialen</translation>
    </message>
    <message id="faddcoworker.btnupdateaccountdata">
        <source>Update</source>
        <translation>Übernehmen</translation>
    </message>
    <message id="faddcoworker.lblstep5title">
        <source>Introduce yourself in the invitation</source>
        <translation>Stellen Sie sich in der Einladung vor</translation>
    </message>
    <message id="faddcoworker.btnpreview">
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message id="faddcoworker.lblstep6title">
        <source>Ready to go</source>
        <translation>Bereit</translation>
    </message>
    <message id="faddcoworker.lbldone">
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message id="faddcoworker.btnback">
        <source>&lt;&lt; Back</source>
        <translation>&lt;&lt; Zurück</translation>
    </message>
    <message id="faddcoworker.btncancel">
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message id="faddcoworker.actstep1">
        <source>Continue &gt;&gt;</source>
        <translation>Weiter &gt;&gt;</translation>
    </message>
    <message id="faddcoworker.actstep2">
        <source>Continue &gt;&gt;</source>
        <translation>Weiter &gt;&gt;</translation>
    </message>
    <message id="faddcoworker.actstep4">
        <source>Continue &gt;&gt;</source>
        <translation>Weiter &gt;&gt;</translation>
    </message>
    <message id="faddcoworker.actstep5">
        <source>Continue &gt;&gt;</source>
        <translation>Weiter &gt;&gt;</translation>
    </message>
    <message id="faddcoworker.actstep6">
        <source>Execute &gt;&gt;</source>
        <translation>Ausführen &gt;&gt;</translation>
    </message>
    <message id="faddcoworker.actfinish">
        <source>Finish</source>
        <translation>Fertigstellen</translation>
    </message>
    <message id="faddcoworker.stinvalidemail">
        <source>The address %1 is not valid! Please correct it and try again.</source>
        <translation>Die Adresse %1 ist ungültig! Bitte korrigieren Sie sie und versuchen Sie es erneut.</translation>
    </message>
    <message id="faddcoworker.stgpalreadycoworkers">
        <source>Already in your Co-Workers Network</source>
        <translation>Bereits in Ihrem Mitarbeiternetz</translation>
    </message>
    <message id="faddcoworker.stgpexistentaccounts">
        <source>Not in your Network but they have an account</source>
        <translation>Nicht in Ihrem Netz, aber mit Konto</translation>
    </message>
    <message id="faddcoworker.stgpnewaccounts">
        <source>New accounts will be created</source>
        <translation>Neue Konten werden angelegt</translation>
    </message>
    <message id="faddcoworker.sttitnobodytoadd">
        <source>Nobody can be added!</source>
        <translation>Niemand kann hinzugefügt werden!</translation>
    </message>
    <message id="faddcoworker.stexpalreadyyourcowo">
        <source>The addresses entered are already included in your Co-Workers Network. Please verify and try again.</source>
        <translation>Die eingegebenen Adressen sind bereits in Ihrem Mitarbeiternetz. Bitte prüfen Sie sie und versuchen Sie es erneut.</translation>
    </message>
    <message id="faddcoworker.sttitconfirmselection">
        <source>Confirm your selection</source>
        <translation>Bestätigen Sie Ihre Auswahl</translation>
    </message>
    <message id="faddcoworker.stexpjustnewaccounts">
        <source>The E-mail addresses listed below are all new. Click "Continue" to create an account for each address.</source>
        <translation>Alle unten aufgeführten Adressen sind neu. Klicken Sie auf "Weiter", um für jede Adresse ein Konto anzulegen.</translation>
    </message>
    <message id="faddcoworker.stexpmixofaccounts">
        <source>Some of the accounts already exist in your Co-Workers' Network. Please confirm which accounts should be integrated.</source>
        <translation>Einige der Konten sind bereits in Ihrem Mitarbeiternetz. Bitte bestätigen Sie, welche Konten aufgenommen werden sollen.</translation>
    </message>
    <message id="faddcoworker.stsinowselected">
        <source>%1 needs basic information</source>
        <translation>%1 braucht einige Angaben</translation>
    </message>
    <message id="faddcoworker.stsampleintroduction">
        <source>Hello,

I use %1 to send and follow up tasks with my co-workers, and I would like to work with you there too. An account has already been prepared for you.

Best regards,</source>
        <translation>Hallo,

ich verwende %1, um Aufgaben an meine Mitarbeiter zu senden und zu verfolgen, und würde gern auch mit Ihnen dort arbeiten. Ein Konto ist bereits für Sie vorbereitet.

Viele Grüße</translation>
    </message>
    <message id="faddcoworker.stresaddexistent">
        <source>• %1 existing accounts will be added to your Co-Workers' Network</source>
        <translation>• %1 vorhandene Konten werden Ihrem Mitarbeiternetz hinzugefügt</translation>
    </message>
    <message id="faddcoworker.stresnewaccounts">
        <source>• %1 new accounts will be created, invited and added to your Co-Workers' Network</source>
        <translation>• %1 neue Konten werden angelegt, eingeladen und Ihrem Mitarbeiternetz hinzugefügt</translation>
    </message>
    <message id="faddcoworker.staddingcoworker">
        <source>The account %1 is being added to your Co-Workers Network.</source>
        <translation>Das Konto %1 wird Ihrem Mitarbeiternetz hinzugefügt.</translation>
    </message>
    <message id="faddcoworker.stcreatingaccount">
        <source>An account for %1 is being created and added to your Co-Workers Network.</source>
        <translation>Ein Konto für %1 wird angelegt und Ihrem Mitarbeiternetz hinzugefügt.</translation>
    </message>
    <message id="faddcoworker.staddedascoworker">
        <source>• %1 has been added successfully.</source>
        <translation>• %1 wurde erfolgreich hinzugefügt.</translation>
    </message>
    <message id="faddcoworker.stbanned_msg">
        <source>%1 has blocked you, only he can reactivate the Co-Worker relation.</source>
        <translation>%1 hat Sie blockiert; nur er kann die Beziehung wieder aktivieren.</translation>
    </message>
    <message id="faddcoworker.sterroraddingcoworker">
        <source>The account %1 can not be added to your Co-Workers Network.</source>
        <translation>Das Konto %1 kann Ihrem Mitarbeiternetz nicht hinzugefügt werden.</translation>
    </message>
    <message id="faddcoworker.stinvitationsubject">
        <source>%1 invites you to work together in %2</source>
        <translation>%1 lädt Sie ein, in %2 zusammenzuarbeiten</translation>
    </message>
    <message id="faddcoworker.stresaddexistent1">
        <source>• 1 existing account will be added to your Co-Workers' Network</source>
        <translation>• 1 vorhandenes Konto wird Ihrem Mitarbeiternetz hinzugefügt</translation>
    </message>
    <message id="faddcoworker.stresnewaccount1">
        <source>• 1 new account will be created, invited and added to your Co-Workers' Network</source>
        <translation>• 1 neues Konto wird angelegt, eingeladen und Ihrem Mitarbeiternetz hinzugefügt</translation>
    </message>
</context>
<context>
    <name>fAdvSearch</name>
    <message id="fadvsearch.caption">
        <source>Advanced Search</source>
        <translation>Erweiterte Suche</translation>
    </message>
    <message id="fadvsearch.gbcriteria">
        <source>Criteria</source>
        <translation>Kriterien</translation>
    </message>
    <message id="fadvsearch.lblfirstname">
        <source>First Name</source>
        <translation>Vorname</translation>
    </message>
    <message id="fadvsearch.lbllastname">
        <source>Last Name</source>
        <translation>Nachname</translation>
    </message>
    <message id="fadvsearch.lblcompany">
        <source>Company</source>
        <translation>Firma</translation>
    </message>
    <message id="fadvsearch.lblcity">
        <source>City</source>
        <translation>Stadt</translation>
    </message>
    <message id="fadvsearch.lblcountry">
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message id="fadvsearch.lblweb">
        <source>Web Page</source>
        <translation>Webseite</translation>
    </message>
    <message id="fadvsearch.colemail">
        <source>Email</source>
        <translation>E-Mail</translation>
    </message>
    <message id="fadvsearch.colfirstname">
        <source>First Name</source>
        <translation>Vorname</translation>
    </message>
    <message id="fadvsearch.collastname">
        <source>Last Name</source>
        <translation>Nachname</translation>
    </message>
    <message id="fadvsearch.colcompany">
        <source>Company</source>
        <translation>Firma</translation>
    </message>
    <message id="fadvsearch.colcountry">
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message id="fadvsearch.actsearch">
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message id="fadvsearch.actselect">
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message id="fadvsearch.actclear">
        <source>C&amp;lear</source>
        <translation>&amp;Leeren</translation>
    </message>
    <message id="fadvsearch.actclose">
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message id="fadvsearch.btnclear">
        <source>C&amp;lear</source>
        <translation>&amp;Leeren</translation>
    </message>
    <message id="fadvsearch.btnclose">
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message id="fadvsearch.stsearching">
        <source>Searching...</source>
        <translation>Suche läuft...</translation>
    </message>
    <message id="fadvsearch.stmsg_lookingforusers">
        <source>Looking for users. Please wait...</source>
        <translation>Benutzer werden gesucht. Bitte warten...</translation>
    </message>
    <message id="fadvsearch.sttoomuchresults">
        <source>Your search returned more than 50 results, be more explicit.</source>
        <translation>Ihre Suche ergab mehr als 50 Treffer, bitte genauer suchen.</translation>
    </message>
    <message id="fadvsearch.stusersfounded">
        <source>%1 users found</source>
        <translation>%1 Benutzer gefunden</translation>
    </message>
    <message id="fadvsearch.stserverisoffline">
        <source>This module only works if your internet connection works correctly. Please verify it and synchronize again.</source>
        <translation>Dieses Modul funktioniert nur mit einer funktionierenden Internetverbindung. Bitte prüfen Sie sie und synchronisieren Sie erneut.</translation>
    </message>
    <message id="fadvsearch.stconnectionerror">
        <source>Connection error</source>
        <translation>Verbindungsfehler</translation>
    </message>
</context>
<context>
    <name>fOutlookContacts</name>
    <message id="foutlookcontacts.caption">
        <source>Select your contacts</source>
        <translation>Wählen Sie Ihre Kontakte</translation>
    </message>
    <message id="foutlookcontacts.btnopenfile">
        <source>Open vCard File...</source>
        <translation>vCard-Datei öffnen...</translation>
    </message>
    <message id="foutlookcontacts.btnaccept">
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message id="foutlookcontacts.rzbitbtn2">
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message id="foutlookcontacts.stopenvcf">
        <source>Open an address book file</source>
        <translation>Adressbuchdatei öffnen</translation>
    </message>
    <message id="foutlookcontacts.stvcffilter">
        <source>vCard files (*.vcf *.vcard);;All files (*)</source>
        <translation>vCard-Dateien (*.vcf *.vcard);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>uAttachments attachment lists</name>
    <message id="uattachments.sterror_filenotexist">
        <source>File %s does not exist!</source>
        <translation>Die Datei %s existiert nicht!</translation>
    </message>
    <message id="uattachments.sterror_locationfile">
        <source>Error locating file: %s</source>
        <translation>Fehler beim Suchen der Datei: %s</translation>
    </message>
    <message id="uattachments.stinvldfile">
        <source>Invalid File: %s!</source>
        <translation>Ungültige Datei: %s!</translation>
    </message>
    <message id="uattachments.stfileisnotexclusive">
        <source>The file %s is being used by another application. Please be sure the file is closed before attaching it.</source>
        <translation>Die Datei %s wird von einer anderen Anwendung verwendet. Bitte schließen Sie die Datei, bevor Sie sie anhängen.</translation>
    </message>
    <message id="uattachments.stinvldfilesz">
        <source>Invalid file size. The file %s is too big. Maximum file size: %s mb</source>
        <translation>Ungültige Dateigröße. Die Datei %s ist zu groß. Maximale Dateigröße: %s mb</translation>
    </message>
    <message id="uattachments.stinvldfileext">
        <source>Invalid file extension! For security reasons files with extension %s could not be uploaded!  Use a compression tool like Winzip or Winrar to compress the file first!</source>
        <translation>Ungültige Dateiendung! Aus Sicherheitsgründen können Dateien mit der Endung %s nicht hochgeladen werden!  Komprimieren Sie die Datei zuerst mit einem Programm wie Winzip oder Winrar!</translation>
    </message>
    <message id="uattachments.stnotenoughfreespace">
        <source>The files you are trying to attach exceed your free attachment available space (%s).</source>
        <translation>Die Dateien, die Sie anhängen möchten, überschreiten Ihren freien Speicherplatz für Anhänge (%s).</translation>
    </message>
    <message id="uattachments.stattachmenttitle">
        <source>Attachment</source>
        <translation>Anhang</translation>
    </message>
    <message id="uattachments.stwarning">
        <source>Warning!</source>
        <translation>Warnung!</translation>
    </message>
    <message id="uattachments.stfileexists">
        <source>A file with this name already exists! Add a copy anyway?</source>
        <translation>Eine Datei mit diesem Namen existiert bereits! Trotzdem eine Kopie hinzufügen?</translation>
    </message>
    <message id="uattachments.statchfile">
        <source>Attachment ( 1 File %d Kb )</source>
        <translation>Anhang ( 1 Datei %d Kb )</translation>
    </message>
    <message id="uattachments.statchfiles">
        <source> Attachments (%d Files %d Kb)</source>
        <translation> Anhänge (%d Dateien %d Kb)</translation>
    </message>
    <message id="uattachments.statchnofile">
        <source> Attachments ( No Files )</source>
        <translation> Anhänge ( Keine Dateien )</translation>
    </message>
    <message id="uattachments.statchnofileatc">
        <source> Attachments ( No Files Currently Attached )</source>
        <translation> Anhänge ( Zurzeit keine Dateien angehängt )</translation>
    </message>
    <message id="uattachments.stdltngfile">
        <source>Deleting File</source>
        <translation>Datei löschen</translation>
    </message>
    <message id="uattachments.stplzcnfrm">
        <source>Please confirm</source>
        <translation>Bitte bestätigen</translation>
    </message>
    <message id="uattachments.staskdltfile">
        <source>Do you want to delete the selected file?</source>
        <translation>Möchten Sie die ausgewählte Datei löschen?</translation>
    </message>
    <message id="uattachments.strcvngatch">
        <source>Receiving Attachment</source>
        <translation>Anhang wird empfangen</translation>
    </message>
    <message id="uattachments.stdwnldngfile">
        <source>Downloading File...</source>
        <translation>Datei wird heruntergeladen...</translation>
    </message>
</context>
<context>
    <name>fTask new task composer</name>
    <message id="ftask.stuntitled">
        <source>Untitled New Task </source>
        <translation>Neue Aufgabe ohne Titel </translation>
    </message>
    <message id="ftask.statchfile">
        <source> Attachment (1 File %d Kb)</source>
        <translation> Anhang (1 Datei %d Kb)</translation>
    </message>
    <message id="ftask.statchfiles">
        <source> Attachments (%d Files %d Kb)</source>
        <translation> Anhänge (%d Dateien %d Kb)</translation>
    </message>
    <message id="ftask.statchnofile">
        <source> Attachments ( No Files Currently Attached )</source>
        <translation> Anhänge ( Zurzeit keine Dateien angehängt )</translation>
    </message>
    <message id="ftask.statchnofileatc">
        <source> Attachments ( No Files Currently Attached )</source>
        <translation> Anhänge ( Zurzeit keine Dateien angehängt )</translation>
    </message>
    <message id="ftask.stinvldfileext">
        <source>Invalid file extension! For security reasons files with extension %s could not be uploaded! Use a compression tool like winzip or winrar to compress the file first!</source>
        <translation>Ungültige Dateiendung! Aus Sicherheitsgründen können Dateien mit der Endung %s nicht hochgeladen werden! Komprimieren Sie die Datei zuerst mit einem Programm wie winzip oder winrar!</translation>
    </message>
    <message id="ftask.stfileexists">
        <source>A file with that name already exists! Do you want to add a copy of it anyway?</source>
        <translation>Eine Datei mit diesem Namen existiert bereits! Möchten Sie trotzdem eine Kopie hinzufügen?</translation>
    </message>
    <message id="ftask.stexmsginvaliddate">
        <source>The date selected is invalid! Asking things for past dates is not valid!</source>
        <translation>Das gewählte Datum ist ungültig! Aufgaben für vergangene Termine sind nicht zulässig!</translation>
    </message>
    <message id="ftask.stnotvalidemail">
        <source>Invalid E-mail. Please verify</source>
        <translation>Ungültige E-Mail. Bitte überprüfen</translation>
    </message>
    <message id="ftask.stplzcnfrm">
        <source>Please confirm</source>
        <translation>Bitte bestätigen</translation>
    </message>
    <message id="ftask.stcnclchngtsk">
        <source>Do you want to cancel changes to this task?</source>
        <translation>Möchten Sie die Änderungen an dieser Aufgabe verwerfen?</translation>
    </message>
    <message id="ftask.stforward">
        <source>FW: </source>
        <translation>WG: </translation>
    </message>
    <message id="ftask.streference">
        <source>Referenced ID: </source>
        <translation>Referenz-ID: </translation>
    </message>
    <message id="ftask.storigin">
        <source>Original Title: </source>
        <translation>Ursprünglicher Titel: </translation>
    </message>
    <message id="ftask.stnote">
        <source>Notes:</source>
        <translation>Notizen:</translation>
    </message>
    <message id="ftask.stnotavlb">
        <source>Not Available Files: </source>
        <translation>Nicht verfügbare Dateien: </translation>
    </message>
    <message id="ftask.stnotavlbnote">
        <source>The mentioned files do not exist in your system because they were renamed, erased, removed or not downloaded. if you want attach these files, open the original task and download them.</source>
        <translation>Die genannten Dateien existieren auf Ihrem System nicht, weil sie umbenannt, gelöscht, verschoben oder nicht heruntergeladen wurden. Wenn Sie diese Dateien anhängen möchten, öffnen Sie die ursprüngliche Aufgabe und laden Sie sie herunter.</translation>
    </message>
    <message id="ftask.lblperformer">
        <source>Assign To:</source>
        <translation>Zuweisen an:</translation>
    </message>
    <message id="ftask.lbltitle">
        <source>Subject:</source>
        <translation>Betreff:</translation>
    </message>
    <message id="ftask.lblbody">
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message id="ftask.lblduedate">
        <source>Due Date:</source>
        <translation>Fällig am:</translation>
    </message>
    <message id="ftask.lblduetime">
        <source>Due Time:</source>
        <translation>Fällig um:</translation>
    </message>
    <message id="ftask.lbltimetospend">
        <source>Time to spend:</source>
        <translation>Geschätzter Aufwand:</translation>
    </message>
    <message id="ftask.lblhours">
        <source>h</source>
        <translation>Std.</translation>
    </message>
    <message id="ftask.lblminutes">
        <source>m</source>
        <translation>Min.</translation>
    </message>
    <message id="ftask.lblresultcontrol">
        <source>Result:</source>
        <translation>Ergebnis:</translation>
    </message>
    <message id="ftask.lblresultaction">
        <source>Notification:</source>
        <translation>Benachrichtigung:</translation>
    </message>
    <message id="ftask.lblnotifymethod">
        <source>Notify:</source>
        <translation>Benachrichtigen:</translation>
    </message>
    <message id="ftask.lblemail">
        <source>E-mail:</source>
        <translation>E-Mail:</translation>
    </message>
    <message id="ftask.cmbresultcontrol.items">
        <source>Don't Ask For a Result
Integer (Ex. 1)
Decimal (Ex. 1.5)
Free Text
File Attachment</source>
        <translation>Kein Ergebnis verlangen
Ganzzahl (z. B. 1)
Dezimalzahl (z. B. 1.5)
Freier Text
Dateianhang</translation>
    </message>
    <message id="ftask.cmbresultaction.items">
        <source>Do Not Notify
Notify When Task Is Completed
Notify If Task Is Not Completed On Time
Notify In Both Cases</source>
        <translation>Nicht benachrichtigen
Benachrichtigen, wenn die Aufgabe erledigt ist
Benachrichtigen, wenn die Aufgabe nicht rechtzeitig erledigt ist
In beiden Fällen benachrichtigen</translation>
    </message>
    <message id="ftask.cmbnotifymethod.items">
        <source>As a Task
As an E-mail</source>
        <translation>Als Aufgabe
Als E-Mail</translation>
    </message>
    <message id="ftask.chkdepositnow">
        <source>Deposit this task immediately into server.</source>
        <translation>Diese Aufgabe sofort auf dem Server ablegen.</translation>
    </message>
    <message id="ftask.chksendcopytoperformer">
        <source>Send a copy of this task to the recipient's email address</source>
        <translation>Eine Kopie dieser Aufgabe an die E-Mail-Adresse des Empfängers senden</translation>
    </message>
    <message id="ftask.actassign">
        <source>Assign Task</source>
        <translation>Aufgabe zuweisen</translation>
    </message>
    <message id="ftask.actattachfile">
        <source>Attach File</source>
        <translation>Datei anhängen</translation>
    </message>
    <message id="ftask.actopenhelp">
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>fEditTask task window</name>
    <message id="fedittask.caption">
        <source>Task</source>
        <translation>Aufgabe</translation>
    </message>
    <message id="fedittask.actopenhelp">
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message id="fedittask.actattach">
        <source>Attach Files</source>
        <translation>Dateien anhängen</translation>
    </message>
    <message id="fedittask.actkilltask">
        <source>Kill Task</source>
        <translation>Aufgabe beenden</translation>
    </message>
    <message id="fedittask.actprint">
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message id="fedittask.actsaveandexit">
        <source>Send &amp;&amp; Exit</source>
        <translation>Senden und schließen</translation>
    </message>
    <message id="fedittask.actcopytaskdata">
        <source>Copy All Data to Clipboard...</source>
        <translation>Alle Daten in die Zwischenablage kopieren...</translation>
    </message>
    <message id="fedittask.actcopyresult">
        <source>Copy to Clipboard...</source>
        <translation>In die Zwischenablage kopieren...</translation>
    </message>
    <message id="fedittask.actcopynotes">
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message id="fedittask.actselectall">
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
    <message id="fedittask.lbltitlecap">
        <source>Subject</source>
        <translation>Betreff</translation>
    </message>
    <message id="fedittask.lblinitiatorcap">
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message id="fedittask.lblperformercap">
        <source>To</source>
        <translation>An</translation>
    </message>
    <message id="fedittask.lblduedatecap">
        <source>Due Date</source>
        <translation>Fälligkeitsdatum</translation>
    </message>
    <message id="fedittask.lblduetimecap">
        <source>Due Time</source>
        <translation>Fälligkeitszeit</translation>
    </message>
    <message id="fedittask.lbltimetospendcap">
        <source>Time to Spend</source>
        <translation>Aufwand</translation>
    </message>
    <message id="fedittask.lblhourscap">
        <source>h</source>
        <translation>Std.</translation>
    </message>
    <message id="fedittask.lblminutescap">
        <source>m</source>
        <translation>Min.</translation>
    </message>
    <message id="fedittask.lblproposedduedatecap">
        <source>Proposed Due Date</source>
        <translation>Vorgeschlagenes Fälligkeitsdatum</translation>
    </message>
    <message id="fedittask.lblproposedduetimecap">
        <source>Proposed Due Time</source>
        <translation>Vorgeschlagene Fälligkeitszeit</translation>
    </message>
    <message id="fedittask.lblproposedtimecap">
        <source>Proposed Time</source>
        <translation>Vorgeschlagener Aufwand</translation>
    </message>
    <message id="fedittask.lblproposedhourscap">
        <source>h</source>
        <translation>Std.</translation>
    </message>
    <message id="fedittask.lblproposedminutescap">
        <source>m</source>
        <translation>Min.</translation>
    </message>
    <message id="fedittask.lblexpresult">
        <source>Expected Result</source>
        <translation>Erwartetes Ergebnis</translation>
    </message>
    <message id="fedittask.lblhistory">
        <source>Notes history</source>
        <translation>Notizverlauf</translation>
    </message>
    <message id="fedittask.lblnotes">
        <source>New Note</source>
        <translation>Neue Notiz</translation>
    </message>
    <message id="fedittask.lblsavenotewarning">
        <source>* In order to save notes or add attachments, please deposit this task to the server clicking on Synchronize (make sure that your connection works correctly).</source>
        <translation>* Um Notizen zu speichern oder Anhänge hinzuzufügen, legen Sie diese Aufgabe bitte mit „Synchronisieren“ auf dem Server ab (achten Sie darauf, dass Ihre Verbindung funktioniert).</translation>
    </message>
    <message id="fedittask.stnewtskrcvd">
        <source>New Task Received</source>
        <translation>Neue Aufgabe erhalten</translation>
    </message>
    <message id="fedittask.stopentsk">
        <source>Open Task</source>
        <translation>Offene Aufgabe</translation>
    </message>
    <message id="fedittask.stmoretimeinforq">
        <source>More Time Requested</source>
        <translation>Mehr Zeit angefordert</translation>
    </message>
    <message id="fedittask.sttskcmpltd">
        <source>Task Completed</source>
        <translation>Aufgabe erledigt</translation>
    </message>
    <message id="fedittask.sttskrjctd">
        <source>Task Rejected</source>
        <translation>Aufgabe abgelehnt</translation>
    </message>
    <message id="fedittask.sttskkilld">
        <source>Task Killed</source>
        <translation>Aufgabe beendet</translation>
    </message>
    <message id="fedittask.stacknowledge">
        <source>Acknowledge</source>
        <translation>Bestätigen</translation>
    </message>
    <message id="fedittask.stmoretimeinfo">
        <source>More Time!</source>
        <translation>Mehr Zeit!</translation>
    </message>
    <message id="fedittask.stcomplete">
        <source>Complete!</source>
        <translation>Erledigt!</translation>
    </message>
    <message id="fedittask.stgrant">
        <source>Grant Time</source>
        <translation>Zeit gewähren</translation>
    </message>
    <message id="fedittask.staccept">
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message id="fedittask.streject">
        <source>Reject</source>
        <translation>Ablehnen</translation>
    </message>
    <message id="fedittask.stclose">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message id="fedittask.stexres_noresult">
        <source>None</source>
        <translation>Keines</translation>
    </message>
    <message id="fedittask.stexres_integer">
        <source>Integer Value (Ex. 1)</source>
        <translation>Ganzzahl (z. B. 1)</translation>
    </message>
    <message id="fedittask.stexres_decimal">
        <source>Decimal Value (Ex. 102.5)</source>
        <translation>Dezimalzahl (z. B. 102,5)</translation>
    </message>
    <message id="fedittask.stexres_text">
        <source>Free Text Value</source>
        <translation>Freitext</translation>
    </message>
    <message id="fedittask.stexres_file">
        <source>File Attachment</source>
        <translation>Dateianhang</translation>
    </message>
    <message id="fedittask.stresult">
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message id="fedittask.sttask_id">
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message id="fedittask.stplzcnfrm">
        <source>Please Confirm</source>
        <translation>Bitte bestätigen</translation>
    </message>
    <message id="fedittask.stcnfrmrjct">
        <source>Confirm Rejection</source>
        <translation>Ablehnung bestätigen</translation>
    </message>
    <message id="fedittask.staskrjcttsk">
        <source>Are you sure to reject this task?</source>
        <translation>Möchten Sie diese Aufgabe wirklich ablehnen?</translation>
    </message>
    <message id="fedittask.stkilltsk">
        <source>Killing Task</source>
        <translation>Aufgabe beenden</translation>
    </message>
    <message id="fedittask.staskkilltsk">
        <source>Do you really want to kill this task?</source>
        <translation>Möchten Sie diese Aufgabe wirklich beenden?</translation>
    </message>
    <message id="fedittask.stprint">
        <source>Task Print</source>
        <translation>Aufgabe drucken</translation>
    </message>
    <message id="fedittask.stprintsuccess">
        <source>Task Printed Successfully!</source>
        <translation>Aufgabe erfolgreich gedruckt!</translation>
    </message>
    <message id="fedittask.stcnclchngtsk">
        <source>Do you want to cancel changes to this task?</source>
        <translation>Möchten Sie die Änderungen an dieser Aufgabe verwerfen?</translation>
    </message>
</context>
<context>
    <name>fProposal task window</name>
    <message id="fproposal.caption">
        <source>Proposal</source>
        <translation>Vorschlag</translation>
    </message>
    <message id="fproposal.pnltitle">
        <source> Need More Time/Info </source>
        <translation> Mehr Zeit/Information nötig </translation>
    </message>
    <message id="fproposal.gbxrquesttime">
        <source>Request More Time </source>
        <translation>Mehr Zeit anfordern </translation>
    </message>
    <message id="fproposal.gbxnotes">
        <source> Request More Info/Note </source>
        <translation> Mehr Information/Notiz anfordern </translation>
    </message>
    <message id="fproposal.lblnotes">
        <source>Information Needed/ Note</source>
        <translation>Benötigte Information/ Notiz</translation>
    </message>
    <message id="fproposal.lbltitlecap">
        <source>Subject</source>
        <translation>Betreff</translation>
    </message>
    <message id="fproposal.lblinitiatorcap">
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message id="fproposal.lblperformercap">
        <source>To</source>
        <translation>An</translation>
    </message>
    <message id="fproposal.lblcurrentduecap">
        <source>Due Date</source>
        <translation>Fälligkeitsdatum</translation>
    </message>
    <message id="fproposal.lblhourscap">
        <source>h</source>
        <translation>Std.</translation>
    </message>
    <message id="fproposal.lblminutescap">
        <source>m</source>
        <translation>Min.</translation>
    </message>
    <message id="fproposal.lblnewduedate">
        <source>New Due Date</source>
        <translation>Neues Fälligkeitsdatum</translation>
    </message>
    <message id="fproposal.lblnewduetime">
        <source>New Due Time</source>
        <translation>Neue Fälligkeitszeit</translation>
    </message>
    <message id="fproposal.lblnewtimecap">
        <source>Time to Spend</source>
        <translation>Aufwand</translation>
    </message>
    <message id="fproposal.lblnewhourscap">
        <source>h</source>
        <translation>Std.</translation>
    </message>
    <message id="fproposal.lblnewminutescap">
        <source>m</source>
        <translation>Min.</translation>
    </message>
    <message id="fproposal.btnok">
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message id="fproposal.rzbitbtn2">
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message id="fproposal.stgrantnotes">
        <source>Grant Time Notes</source>
        <translation>Notizen zur Zeitgewährung</translation>
    </message>
    <message id="fproposal.stredefine">
        <source>Redefine Due Date and Time</source>
        <translation>Fälligkeitsdatum und -zeit neu festlegen</translation>
    </message>
    <message id="fproposal.strejectnotes">
        <source>Reject Time Notes</source>
        <translation>Notizen zur Zeitablehnung</translation>
    </message>
    <message id="fproposal.stinfo">
        <source>Info / Notes</source>
        <translation>Info / Notizen</translation>
    </message>
    <message id="fproposal.sterrorcaption">
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message id="fproposal.stinvaliddate">
        <source>Invalid date</source>
        <translation>Ungültiges Datum</translation>
    </message>
    <message id="fproposal.stexmsginvaliddate">
        <source>The date selected is invalid! Asking things for past dates is not valid!</source>
        <translation>Das gewählte Datum ist ungültig! Für vergangene Daten kann nichts angefordert werden!</translation>
    </message>
</context>
<context>
    <name>fTaskResult task window</name>
    <message id="ftaskresult.caption">
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message id="ftaskresult.pnltitle">
        <source>Expected result</source>
        <translation>Erwartetes Ergebnis</translation>
    </message>
    <message id="ftaskresult.btnaccept">
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message id="ftaskresult.brncancel">
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message id="ftaskresult.stnumeric">
        <source>NUMERIC VALUE (ex. 10)</source>
        <translation>ZAHLENWERT (z. B. 10)</translation>
    </message>
    <message id="ftaskresult.stdecimal">
        <source>DECIMAL VALUE (ex. 149.99)</source>
        <translation>DEZIMALWERT (z. B. 149,99)</translation>
    </message>
    <message id="ftaskresult.sttextvl">
        <source>TEXT VALUE</source>
        <translation>TEXTWERT</translation>
    </message>
    <message id="ftaskresult.stvldfile">
        <source>VALID FILE</source>
        <translation>GÜLTIGE DATEI</translation>
    </message>
    <message id="ftaskresult.strequestvalue">
        <source>needs to return a %s in order to be completed. Please provide it here:</source>
        <translation>benötigt einen %s, um erledigt zu werden. Bitte geben Sie ihn hier an:</translation>
    </message>
    <message id="ftaskresult.stselectfile">
        <source>Select the file to attach...</source>
        <translation>Wählen Sie die anzuhängende Datei...</translation>
    </message>
    <message id="ftaskresult.stexmsgnovalidfile">
        <source>The file %s does not exist or is not a valid file!</source>
        <translation>Die Datei %s existiert nicht oder ist keine gültige Datei!</translation>
    </message>
    <message id="ftaskresult.stexmsginvalidinteger">
        <source>The value %s is not a whole number! Please type digits only, with a minus sign in front for a negative number.</source>
        <translation>Der Wert %s ist keine ganze Zahl! Bitte nur Ziffern eingeben, bei negativen Zahlen mit einem Minuszeichen davor.</translation>
    </message>
    <message id="ftaskresult.stexmsginvaliddecimal">
        <source>The value %s is not a decimal number! Please type it in your local number format, without thousands separators.</source>
        <translation>Der Wert %s ist keine Dezimalzahl! Bitte im lokalen Zahlenformat und ohne Tausendertrennzeichen eingeben.</translation>
    </message>
    <message id="ftaskresult.stexmsgtexttoolong">
        <source>The text is too long: a result holds at most 255 characters.</source>
        <translation>Der Text ist zu lang: Ein Ergebnis fasst höchstens 255 Zeichen.</translation>
    </message>
    <message id="ftaskresult.stemptyresult">
        <source>Please provide the result.</source>
        <translation>Bitte geben Sie das Ergebnis an.</translation>
    </message>
</context>
<context>
    <name>fAbout</name>
    <message id="fabout.stcaption">
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message id="fabout.stversion">
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message id="fabout.stbuild">
        <source>Built %1 with Qt %2 for %3</source>
        <translation>Erstellt am %1 mit Qt %2 für %3</translation>
    </message>
    <message id="fabout.stlicences">
        <source>This program uses these libraries, each under its own licence:</source>
        <translation>Dieses Programm verwendet diese Bibliotheken, jede unter ihrer eigenen Lizenz:</translation>
    </message>
    <message id="fabout.stclose">
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message id="fabout.stabout">
        <source>About Tarvix™</source>
        <translation>Über Tarvix™</translation>
    </message>
    <message id="fabout.stprogramers">
        <source>Programming Crew</source>
        <translation>Programmierteam</translation>
    </message>
    <message id="fabout.stcrew">
        <source>The Quennel development team</source>
        <translation>Das Entwicklungsteam von Quennel</translation>
    </message>
</context>
<context>
    <name>fProfile</name>
    <message id="fprofile.caption">
        <source>User Profile</source>
        <translation>Benutzerprofil</translation>
    </message>
    <message id="fprofile.lbltitle">
        <source>My Profile</source>
        <translation>Mein Profil</translation>
    </message>
    <message id="fprofile.lblmail">
        <source>E-mail *</source>
        <translation>E-Mail *</translation>
    </message>
    <message id="fprofile.lblfirstname">
        <source>First Name *</source>
        <translation>Vorname *</translation>
    </message>
    <message id="fprofile.lbllastname">
        <source>Last Name *</source>
        <translation>Nachname *</translation>
    </message>
    <message id="fprofile.lblinitials">
        <source>Initials *</source>
        <translation>Initialen *</translation>
    </message>
    <message id="fprofile.lblpwd">
        <source>Password *</source>
        <translation>Passwort *</translation>
    </message>
    <message id="fprofile.lblpwdconfirm">
        <source>Re-type Password *</source>
        <translation>Passwort wiederholen *</translation>
    </message>
    <message id="fprofile.lblknowus">
        <source>How did you hear about us *</source>
        <translation>Wie haben Sie von uns erfahren? *</translation>
    </message>
    <message id="fprofile.chkpublishprofile">
        <source>List my profile in the users' directory.</source>
        <translation>Mein Profil im Benutzerverzeichnis aufführen.</translation>
    </message>
    <message id="fprofile.lblcompany">
        <source>Company</source>
        <translation>Firma</translation>
    </message>
    <message id="fprofile.lbladdress">
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message id="fprofile.lblcity">
        <source>City</source>
        <translation>Stadt</translation>
    </message>
    <message id="fprofile.lblcountry">
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message id="fprofile.lbltelephone">
        <source>Telephone</source>
        <translation>Telefon</translation>
    </message>
    <message id="fprofile.lblmobile">
        <source>Mobile</source>
        <translation>Mobiltelefon</translation>
    </message>
    <message id="fprofile.lblwebpage">
        <source>Web Page</source>
        <translation>Webseite</translation>
    </message>
    <message id="fprofile.lbltimezone">
        <source>Time Zone</source>
        <translation>Zeitzone</translation>
    </message>
    <message id="fprofile.btnaccept">
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message id="fprofile.btncancel">
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message id="fprofile.actupdateuser">
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message id="fprofile.stwrongemail">
        <source>Email is wrong</source>
        <translation>E-Mail ist fehlerhaft</translation>
    </message>
    <message id="fprofile.starerequired">
        <source>Required: </source>
        <translation>Erforderlich: </translation>
    </message>
    <message id="fprofile.stknowus">
        <source>Please select one option</source>
        <translation>Bitte wählen Sie eine Option</translation>
    </message>
    <message id="fprofile.stpwderror">
        <source>Password and Re-type Password must be the same</source>
        <translation>Passwort und wiederholtes Passwort müssen gleich sein</translation>
    </message>
    <message id="fprofile.stemptyfielderror">
        <source> This field cannot be empty </source>
        <translation> Dieses Feld darf nicht leer sein </translation>
    </message>
    <message id="fprofile.stserverisnotaviable">
        <source>The server is not available or your internet connection has been interrupted!</source>
        <translation>Der Server ist nicht erreichbar oder Ihre Internetverbindung wurde unterbrochen!</translation>
    </message>
    <message id="fprofile.stusersexistsindb">
        <source>The email address %1 already exists. Try with another!</source>
        <translation>Die E-Mail-Adresse %1 existiert bereits. Versuchen Sie eine andere!</translation>
    </message>
    <message id="fprofile.stuserprofile">
        <source>User Profile</source>
        <translation>Benutzerprofil</translation>
    </message>
    <message id="fprofile.stupdating">
        <source>Updating User Profile...</source>
        <translation>Benutzerprofil wird aktualisiert...</translation>
    </message>
    <message id="fprofile.stuseraddedcorrectlylogin">
        <source>The account has been created correctly. You are being logged to the system. Please wait...</source>
        <translation>Das Konto wurde korrekt angelegt. Sie werden angemeldet. Bitte warten...</translation>
    </message>
    <message id="fprofile.stuseraddedcorrectly">
        <source>The account has been created correctly. You can now login to the system</source>
        <translation>Das Konto wurde korrekt angelegt. Sie können sich jetzt anmelden</translation>
    </message>
    <message id="fprofile.stchangingemail">
        <source>Different E-mail address</source>
        <translation>Andere E-Mail-Adresse</translation>
    </message>
    <message id="fprofile.stchangeemail">
        <source>The E-mail linked to your account will be changed. Are you sure?</source>
        <translation>Die mit Ihrem Konto verknüpfte E-Mail wird geändert. Sind Sie sicher?</translation>
    </message>
    <message id="fprofile.stnotmyprfl">
        <source>Profile: </source>
        <translation>Profil: </translation>
    </message>
    <message id="fprofile.stclose">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message id="fprofile.stconfirmprofile">
        <source>Confirm your account information</source>
        <translation>Bestätigen Sie Ihre Kontodaten</translation>
    </message>
    <message id="fprofile.stcreateuser">
        <source>New Account</source>
        <translation>Neues Konto</translation>
    </message>
    <message id="fprofile.lblinvitationcode">
        <source>Invitation code *</source>
        <translation>Einladungscode *</translation>
    </message>
    <message id="fprofile.stconnectionerror">
        <source>Connection error</source>
        <translation>Verbindungsfehler</translation>
    </message>
    <message id="fprofile.stinvitedaccount">
        <source>An invitation has prepared an account for %1. Please enter the invitation code of its e-mail to take the account over.</source>
        <translation>Eine Einladung hat ein Konto für %1 vorbereitet. Bitte geben Sie den Einladungscode aus ihrer E-Mail ein, um das Konto zu übernehmen.</translation>
    </message>
</context>
<context>
    <name>fStartWizard</name>
    <message id="fstartwizard.caption">
        <source>Welcome to</source>
        <translation>Willkommen bei</translation>
    </message>
    <message id="fstartwizard.lblthank1">
        <source>Thank you for trying %1</source>
        <translation>Danke, dass Sie %1 ausprobieren</translation>
    </message>
    <message id="fstartwizard.lblinstructions2">
        <source>If you need a new account created for %1, please enter an e-mail address of your choice.</source>
        <translation>Wenn Sie ein neues Konto für %1 benötigen, geben Sie bitte eine E-Mail-Adresse Ihrer Wahl ein.</translation>
    </message>
    <message id="fstartwizard.lblerroremail">
        <source>Error: invalid e-mail address. Please correct it and try again</source>
        <translation>Fehler: ungültige E-Mail-Adresse. Bitte korrigieren Sie sie und versuchen Sie es erneut</translation>
    </message>
    <message id="fstartwizard.btncontinue">
        <source>Continue &gt;&gt;</source>
        <translation>Weiter &gt;&gt;</translation>
    </message>
    <message id="fstartwizard.lblstep1">
        <source>What is this program?</source>
        <translation>Was ist dieses Programm?</translation>
    </message>
    <message id="fstartwizard.lblstep2">
        <source>Set up your account</source>
        <translation>Richten Sie Ihr Konto ein</translation>
    </message>
    <message id="fstartwizard.lblstep3">
        <source>Invite other co-workers to join</source>
        <translation>Laden Sie weitere Kollegen ein</translation>
    </message>
    <message id="fstartwizard.lblstep4">
        <source>You are done!</source>
        <translation>Fertig!</translation>
    </message>
    <message id="fstartwizard.btnbackcreate">
        <source>&lt;&lt; Back</source>
        <translation>&lt;&lt; Zurück</translation>
    </message>
    <message id="fstartwizard.btnnext1">
        <source>Next &gt;&gt;</source>
        <translation>Weiter &gt;&gt;</translation>
    </message>
    <message id="fstartwizard.btnback2">
        <source>&lt;&lt; Back</source>
        <translation>&lt;&lt; Zurück</translation>
    </message>
    <message id="fstartwizard.btninvite">
        <source>Invite</source>
        <translation>Einladen</translation>
    </message>
    <message id="fstartwizard.btnskip3">
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
    <message id="fstartwizard.btnback4">
        <source>&lt;&lt; Back</source>
        <translation>&lt;&lt; Zurück</translation>
    </message>
    <message id="fstartwizard.btnstart4">
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message id="fstartwizard.actcreateaccount">
        <source>Create</source>
        <translation>Anlegen</translation>
    </message>
    <message id="fstartwizard.actenableaccount">
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message id="fstartwizard.staccountcreationerror">
        <source>Account creation error</source>
        <translation>Fehler beim Anlegen des Kontos</translation>
    </message>
    <message id="fstartwizard.staccountalreadyexists">
        <source>The E-mail address %1 is already linked to an existing account. If this account belongs to you, close this wizard and proceed to login normally.</source>
        <translation>Die E-Mail-Adresse %1 ist bereits mit einem bestehenden Konto verknüpft. Wenn dieses Konto Ihnen gehört, schließen Sie diesen Assistenten und melden Sie sich normal an.</translation>
    </message>
    <message id="fstartwizard.stserverisnotaviable">
        <source>The server is not available or your internet connection has been interrupted!</source>
        <translation>Der Server ist nicht erreichbar oder Ihre Internetverbindung wurde unterbrochen!</translation>
    </message>
    <message id="fstartwizard.stcannotlogin">
        <source>The application can not log you on the system. Fatal error</source>
        <translation>Die Anwendung kann Sie nicht am System anmelden. Schwerer Fehler</translation>
    </message>
    <message id="fstartwizard.lbllanguage">
        <source>&amp;Language:</source>
        <translation>&amp;Sprache:</translation>
    </message>
    <message id="fstartwizard.rzurllabel1">
        <source>Why do I need to provide my E-mail account?</source>
        <translation>Warum muss ich meine E-Mail-Adresse angeben?</translation>
    </message>
    <message id="fstartwizard.stpleasewait">
        <source>Downloading information from server. Please wait...</source>
        <translation>Informationen werden vom Server geladen. Bitte warten...</translation>
    </message>
    <message id="fstartwizard.stnobrowser">
        <source>No web browser could be started. The page is at %1</source>
        <translation>Es konnte kein Webbrowser gestartet werden. Die Seite finden Sie unter %1</translation>
    </message>
</context>
<context>
    <name>fTaskSearch task search</name>
    <message id="ftasksearch.stcaption">
        <source>Task Search</source>
        <translation>Aufgabensuche</translation>
    </message>
    <message id="ftasksearch.chxtasktitle">
        <source>Task Subject</source>
        <translation>Betreff der Aufgabe</translation>
    </message>
    <message id="ftasksearch.chxtaskcomments">
        <source>Task Comments</source>
        <translation>Kommentare der Aufgabe</translation>
    </message>
    <message id="ftasksearch.actsearch">
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message id="ftasksearch.actclear">
        <source>&amp;Clear</source>
        <translation>&amp;Leeren</translation>
    </message>
    <message id="ftasksearch.actclose">
        <source>Cl&amp;ose</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message id="ftasksearch.sttaskfoundedsgl">
        <source> Task Found</source>
        <translation> Aufgabe gefunden</translation>
    </message>
    <message id="ftasksearch.sttaskfoundedprl">
        <source> Tasks Found</source>
        <translation> Aufgaben gefunden</translation>
    </message>
</context>
<context>
    <name>fPrintConfiguration print configuration</name>
    <message id="fprintconfiguration.stcaption">
        <source>Print Configuration</source>
        <translation>Druckeinstellungen</translation>
    </message>
    <message id="fprintconfiguration.chkmytasks">
        <source>Print Tasks That Require My Attention</source>
        <translation>Aufgaben drucken, die meine Aufmerksamkeit erfordern</translation>
    </message>
    <message id="fprintconfiguration.chktaskstoothers">
        <source>Print Tasks in Course</source>
        <translation>Laufende Aufgaben drucken</translation>
    </message>
    <message id="fprintconfiguration.chkincludenotes">
        <source>Include Task Comments</source>
        <translation>Kommentare der Aufgaben einschließen</translation>
    </message>
    <message id="fprintconfiguration.actaccept">
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message id="fprintconfiguration.btncancel">
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>fTaskReport task report</name>
    <message id="ftaskreport.stmytasks">
        <source>Tasks that require my attention</source>
        <translation>Aufgaben, die meine Aufmerksamkeit erfordern</translation>
    </message>
    <message id="ftaskreport.stothertasks">
        <source>Tasks in course</source>
        <translation>Laufende Aufgaben</translation>
    </message>
    <message id="ftaskreport.stalltasks">
        <source>All tasks</source>
        <translation>Alle Aufgaben</translation>
    </message>
    <message id="ftaskreport.stincludenotes">
        <source> - Include Task Comments</source>
        <translation> - Mit Kommentaren der Aufgaben</translation>
    </message>
    <message id="ftaskreport.stcolid">
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message id="ftaskreport.stcolstatus">
        <source>Task Status</source>
        <translation>Status der Aufgabe</translation>
    </message>
    <message id="ftaskreport.stcoldue">
        <source>Due Date</source>
        <translation>Fälligkeitsdatum</translation>
    </message>
    <message id="ftaskreport.stcoltimeleft">
        <source>Time Left</source>
        <translation>Verbleibende Zeit</translation>
    </message>
    <message id="ftaskreport.stcolfrom">
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message id="ftaskreport.stcolto">
        <source>To</source>
        <translation>An</translation>
    </message>
    <message id="ftaskreport.stcolsubject">
        <source>Task Subject</source>
        <translation>Betreff der Aufgabe</translation>
    </message>
</context>
<context>
    <name>fTaskExport task export</name>
    <message id="ftaskexport.actexport">
        <source>&amp;Export Tasks...</source>
        <translation>Aufgaben &amp;exportieren...</translation>
    </message>
    <message id="ftaskexport.actexportview">
        <source>Export Tasks in the Current &amp;View...</source>
        <translation>Aufgaben der aktuellen Ansic&amp;ht exportieren...</translation>
    </message>
    <message id="ftaskexport.stcaption">
        <source>Export Tasks</source>
        <translation>Aufgaben exportieren</translation>
    </message>
    <message id="ftaskexport.sticsfilter">
        <source>iCalendar to-dos</source>
        <translation>iCalendar-Aufgaben</translation>
    </message>
    <message id="ftaskexport.stcsvfilter">
        <source>Comma-separated values</source>
        <translation>Kommagetrennte Werte</translation>
    </message>
    <message id="ftaskexport.stwritefailed">
        <source>The file %1 cannot be written: %2</source>
        <translation>Die Datei %1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>WebPages web pages, invitation, film</name>
    <message id="webpages.stwhatsnewcaption">
        <source>What´s New?</source>
        <translation>Was ist neu?</translation>
    </message>
    <message id="webpages.stsurveycaption">
        <source>Online Survey</source>
        <translation>Online-Umfrage</translation>
    </message>
    <message id="webpages.stfeedbackcaption">
        <source>User FeedBack</source>
        <translation>Benutzer-Feedback</translation>
    </message>
    <message id="webpages.stloading">
        <source>Loading. Please wait...</source>
        <translation>Wird geladen. Bitte warten...</translation>
    </message>
    <message id="webpages.stnewfeatures">
        <source>New Features</source>
        <translation>Neue Funktionen</translation>
    </message>
    <message id="webpages.stwhatsnew">
        <source>Do you want to see What's New in %1?</source>
        <translation>Möchten Sie sehen, was in %1 neu ist?</translation>
    </message>
    <message id="webpages.stsurvey">
        <source>Thank you for using %1.  %2 continues to improve based on the needs of our users.  Please help us to make our product better by participating in a 1 minute survey.</source>
        <translation>Danke, dass Sie %1 verwenden.  %2 wird nach den Bedürfnissen seiner Benutzer weiterentwickelt.  Helfen Sie uns, unser Produkt zu verbessern, indem Sie an einer einminütigen Umfrage teilnehmen.</translation>
    </message>
    <message id="webpages.stsurveythanks">
        <source>Thank you for your time, we appreciate your cooperation. Please continue using %1</source>
        <translation>Danke für Ihre Zeit, wir schätzen Ihre Mitarbeit. Bitte nutzen Sie %1 weiterhin</translation>
    </message>
    <message id="webpages.stinvite">
        <source>Invite</source>
        <translation>Einladen</translation>
    </message>
    <message id="webpages.stinviteconfirm">
        <source>%1 has been invited to download Tarvix™!</source>
        <translation>%1 wurde eingeladen, Tarvix herunterzuladen!</translation>
    </message>
    <message id="webpages.stinvitesubject">
        <source>This software might be of your interest...</source>
        <translation>Dieses Programm könnte Sie interessieren...</translation>
    </message>
    <message id="webpages.stinvitefile">
        <source>invite.dbsp</source>
        <translation>inviteDE.dbsp</translation>
    </message>
    <message id="webpages.stinvitehasaccount">
        <source>%1 already has an account. Add it as a co-worker instead.</source>
        <translation>%1 hat bereits ein Konto. Fügen Sie es stattdessen als Mitarbeiter hinzu.</translation>
    </message>
    <message id="webpages.stinvitelimit">
        <source>You have sent as many invitations as one day allows. Please try again tomorrow.</source>
        <translation>Sie haben so viele Einladungen gesendet, wie an einem Tag möglich sind. Bitte versuchen Sie es morgen wieder.</translation>
    </message>
    <message id="finvitefriend.stcaption">
        <source>Invite a friend</source>
        <translation>Einen Freund einladen</translation>
    </message>
    <message id="finvitefriend.stquestion">
        <source>Should an account be created for your friend right away?</source>
        <translation>Soll für Ihren Freund sofort ein Konto angelegt werden?</translation>
    </message>
    <message id="finvitefriend.rbyes">
        <source>Yes please. I want to be able to send him tasks right away!</source>
        <translation>Ja bitte. Ich möchte ihm sofort Aufgaben senden können!</translation>
    </message>
    <message id="finvitefriend.rbno">
        <source>No thanks. Just send the invitation e-mail.</source>
        <translation>Nein danke. Nur die Einladungs-E-Mail senden.</translation>
    </message>
    <message id="finvitefriend.rzbutton1">
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message id="ffilm.btnclose">
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message id="ffilm.stframe1">
        <source>Tarvix™ connects you with your co-workers: each of you keeps his tasks in one list.</source>
        <translation>Tarvix verbindet Sie mit Ihren Mitarbeitern: Jeder führt seine Aufgaben in einer Liste.</translation>
    </message>
    <message id="ffilm.stframe2">
        <source>Send a task: a title, a due date, an estimate and the result you expect.</source>
        <translation>Senden Sie eine Aufgabe: Titel, Fälligkeit, Schätzung und das erwartete Ergebnis.</translation>
    </message>
    <message id="ffilm.stframe3">
        <source>Need more time? Propose a new due date; the initiator grants or rejects it.</source>
        <translation>Mehr Zeit nötig? Schlagen Sie einen neuen Termin vor; der Auftraggeber nimmt ihn an oder lehnt ab.</translation>
    </message>
    <message id="ffilm.stframe4">
        <source>Done: the task comes back with its result, and the initiator closes it.</source>
        <translation>Erledigt: Die Aufgabe kommt mit ihrem Ergebnis zurück, und der Auftraggeber schließt sie.</translation>
    </message>
    <message id="ffilm.stframe5">
        <source>Everything stays in sync, on line or off line. Welcome to Tarvix™!</source>
        <translation>Alles bleibt abgeglichen, online oder offline. Willkommen bei Tarvix!</translation>
    </message>
    <message id="fstartwizard.stwhatis">
        <source>What is...</source>
        <translation>Was ist...</translation>
    </message>
</context>
<context>
    <name>fUpdater</name>
    <message id="fupdater.stupdater">
        <source> Updater</source>
        <translation> Aktualisierung</translation>
    </message>
    <message id="fupdater.cmsg_welcome">
        <source> will use the internet to search for updates to the application. Click on "Search" to continue.</source>
        <translation> sucht im Internet nach Aktualisierungen der Anwendung. Klicken Sie auf "Suchen", um fortzufahren.</translation>
    </message>
    <message id="fupdater.cfilename">
        <source>Available Version</source>
        <translation>Verfügbare Version</translation>
    </message>
    <message id="fupdater.cfilesize">
        <source>File size</source>
        <translation>Dateigröße</translation>
    </message>
    <message id="fupdater.sgresult.name">
        <source>Files of the update</source>
        <translation>Dateien der Aktualisierung</translation>
    </message>
    <message id="fupdater.rbxalwaysnotifyme">
        <source>Always notify me before download Updates</source>
        <translation>Vor dem Herunterladen von Aktualisierungen immer nachfragen</translation>
    </message>
    <message id="fupdater.actsearching">
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message id="fupdater.actdownloading">
        <source>&amp;Download</source>
        <translation>&amp;Herunterladen</translation>
    </message>
    <message id="fupdater.actclose">
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message id="fupdater.actcloseansexecte">
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message id="fupdater.startdownload">
        <source>Start Download</source>
        <translation>Download starten</translation>
    </message>
    <message id="fupdater.fstcompleted">
        <source>Completed</source>
        <translation>Abgeschlossen</translation>
    </message>
    <message id="fupdater.cmsg_searching">
        <source>Searching updates on server...</source>
        <translation>Suche nach Aktualisierungen auf dem Server...</translation>
    </message>
    <message id="fupdater.cmsg_noupdates">
        <source>There are no updates for this version. Click on "Close" and restart the application.</source>
        <translation>Für diese Version gibt es keine Aktualisierungen. Klicken Sie auf "Schließen" und starten Sie die Anwendung neu.</translation>
    </message>
    <message id="fupdater.cmsg_updateaviable">
        <source>There is a current update available. Press on "Download" button to continue.</source>
        <translation>Eine Aktualisierung ist verfügbar. Klicken Sie auf "Herunterladen", um fortzufahren.</translation>
    </message>
    <message id="fupdater.cmsg_downloading">
        <source>Downloading files. This action can take several minutes depending on connection speed.</source>
        <translation>Dateien werden heruntergeladen. Dies kann je nach Verbindungsgeschwindigkeit einige Minuten dauern.</translation>
    </message>
    <message id="fupdater.cmsg_error">
        <source>An error occurred while trying to download the file.  Make sure that your internet connection is working correctly and try again.</source>
        <translation>Beim Herunterladen der Datei ist ein Fehler aufgetreten. Prüfen Sie Ihre Internetverbindung und versuchen Sie es erneut.</translation>
    </message>
    <message id="fupdater.cmsg_filesdownloaded">
        <source>The files have been downloaded. Click on "update" to close the application and update files. </source>
        <translation>Die Dateien wurden heruntergeladen. Klicken Sie auf "Aktualisieren", um die Anwendung zu schließen und die Dateien zu aktualisieren. </translation>
    </message>
    <message id="fupdater.stupdatingfiles">
        <source>Updating files...</source>
        <translation>Dateien werden aktualisiert...</translation>
    </message>
    <message id="fupdater.stupdatesuccess">
        <source>Update completed successfully!</source>
        <translation>Aktualisierung erfolgreich abgeschlossen!</translation>
    </message>
    <message id="fupdater.stupdatesuccess2">
        <source>Click on "Close" to restart the application.</source>
        <translation>Klicken Sie auf "Schließen", um die Anwendung neu zu starten.</translation>
    </message>
    <message id="fupdater.cmsg_error_executeupdate">
        <source>Error on updating files, please execute manually </source>
        <translation>Fehler beim Aktualisieren der Dateien, bitte manuell ausführen: </translation>
    </message>
    <message id="fupdater.cmsg_cancelupdate">
        <source>This will cancel the update</source>
        <translation>Dadurch wird die Aktualisierung abgebrochen</translation>
    </message>
    <message id="fupdater.cmsg_systeminstall">
        <source>%1 was installed by the system's package manager. Please update it with the package manager.</source>
        <translation>%1 wurde von der Paketverwaltung des Systems installiert. Bitte aktualisieren Sie es mit der Paketverwaltung.</translation>
    </message>
    <message id="fupdater.crefused">
        <source>The update package was refused: %1 The installed version is unchanged.</source>
        <translation>Das Aktualisierungspaket wurde abgelehnt: %1 Die installierte Version bleibt unverändert.</translation>
    </message>
    <message id="fupdater.crefuse_signature">
        <source>it is not signed by the publisher.</source>
        <translation>es ist nicht vom Herausgeber signiert.</translation>
    </message>
    <message id="fupdater.crefuse_damaged">
        <source>its files do not match their checksums.</source>
        <translation>seine Dateien stimmen nicht mit ihren Prüfsummen überein.</translation>
    </message>
    <message id="fupdater.crefuse_downgrade">
        <source>it is older than the installed version.</source>
        <translation>es ist älter als die installierte Version.</translation>
    </message>
    <message id="fupdater.crefuse_invalid">
        <source>it is not a valid update package.</source>
        <translation>es ist kein gültiges Aktualisierungspaket.</translation>
    </message>
    <message id="fupdater.cinstallfailed">
        <source>The files could not be installed; the installed version is unchanged.</source>
        <translation>Die Dateien konnten nicht installiert werden; die installierte Version bleibt unverändert.</translation>
    </message>
</context>
<context>
    <name>fPlomoMainWindow notifications</name>
    <message id="fplomomainwindow.stnoticetaskneedsyou">
        <source>A task needs your attention</source>
        <translation>Eine Aufgabe braucht Ihre Aufmerksamkeit</translation>
    </message>
    <message id="fplomomainwindow.stnoticetasklate">
        <source>A task is late</source>
        <translation>Eine Aufgabe ist überfällig</translation>
    </message>
    <message id="fplomomainwindow.stnoticetasktext">
        <source>%1
%2, due %3</source>
        <translation>%1
%2, fällig am %3</translation>
    </message>
    <message id="fplomomainwindow.stnoticeopen">
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message id="fplomomainwindow.stnoticesnooze">
        <source>Snooze</source>
        <translation>Später erinnern</translation>
    </message>
    <message id="fplomomainwindow.stnoticeseveraltasks">
        <source>%1 tasks need your attention</source>
        <translation>%1 Aufgaben brauchen Ihre Aufmerksamkeit</translation>
    </message>
    <message id="fplomomainwindow.stnoticeseveraltext">
        <source>Open Tarvix™ to see them.</source>
        <translation>Öffnen Sie Tarvix™, um sie zu sehen.</translation>
    </message>
</context>
<context>
    <name>Accessibility: names and descriptions for screen readers</name>
    <message id="fplomomainwindow.sta11yunread">
        <source>%1, unread</source>
        <translation>%1, ungelesen</translation>
    </message>
    <message id="fplomomainwindow.sta11ytimeleft">
        <source>%1 left</source>
        <translation>noch %1</translation>
    </message>
    <message id="fplomomainwindow.edtinvite.name">
        <source>E-mail address of the person to invite</source>
        <translation>E-Mail-Adresse der einzuladenden Person</translation>
    </message>
    <message id="faddcoworker.clselectedaccounts.name">
        <source>Accounts to add to your network</source>
        <translation>Konten, die Ihrem Netzwerk hinzugefügt werden</translation>
    </message>
    <message id="faddcoworker.lvincomplete.name">
        <source>People without an account</source>
        <translation>Personen ohne Konto</translation>
    </message>
    <message id="frefusedrows.lvrefused.name">
        <source>Changes the service refused</source>
        <translation>Vom Dienst abgelehnte Änderungen</translation>
    </message>
    <message id="ftask.edthourstospend.name">
        <source>Hours to spend</source>
        <translation>Stunden Aufwand</translation>
    </message>
    <message id="ftask.edtminutestospend.name">
        <source>Minutes to spend</source>
        <translation>Minuten Aufwand</translation>
    </message>
    <message id="fplomomainwindow.edthourstospend.name">
        <source>Hours to spend</source>
        <translation>Stunden Aufwand</translation>
    </message>
    <message id="fplomomainwindow.edtminutestospend.name">
        <source>Minutes to spend</source>
        <translation>Minuten Aufwand</translation>
    </message>
    <message id="ftask.lvattachments.description">
        <source>Insert attaches files; Delete removes the selected file; Enter opens it.</source>
        <translation>Einfg hängt Dateien an; Entf entfernt die gewählte Datei; Eingabe öffnet sie.</translation>
    </message>
    <message id="fedittask.lvattachments.description">
        <source>Enter opens the selected file or downloads it; Insert attaches files.</source>
        <translation>Eingabe öffnet oder lädt die gewählte Datei; Einfg hängt Dateien an.</translation>
    </message>
    <message id="fplomomainwindow.lblquicktask.description">
        <source>Press Enter or Space to write a quick task.</source>
        <translation>Eingabe oder Leertaste öffnet eine Schnellaufgabe.</translation>
    </message>
    <message id="fadvsearch.lvresults.name">
        <source>Users found</source>
        <translation>Gefundene Benutzer</translation>
    </message>
    <message id="ftasksearch.lvmytasks.name">
        <source>Tasks found</source>
        <translation>Gefundene Aufgaben</translation>
    </message>
    <message id="ftasksearch.edtexttosearch.name">
        <source>Text to search for</source>
        <translation>Zu suchender Text</translation>
    </message>
    <message id="ftaskresult.btnfile.name">
        <source>Choose a file</source>
        <translation>Datei wählen</translation>
    </message>
    <message id="foutlookcontacts.lbcontacts.name">
        <source>Contacts</source>
        <translation>Kontakte</translation>
    </message>
    <message id="fproposal.edthourstospend.name">
        <source>Hours to spend</source>
        <translation>Stunden Aufwand</translation>
    </message>
    <message id="fproposal.edtminutestospend.name">
        <source>Minutes to spend</source>
        <translation>Minuten Aufwand</translation>
    </message>
    <message id="frecurrenttask.edhourstospend.name">
        <source>Hours to spend</source>
        <translation>Stunden Aufwand</translation>
    </message>
    <message id="frecurrenttask.edminutestospend.name">
        <source>Minutes to spend</source>
        <translation>Minuten Aufwand</translation>
    </message>
    <message id="foptions.edtdefhours.name">
        <source>Default hours to spend</source>
        <translation>Standard-Stundenaufwand</translation>
    </message>
    <message id="foptions.edtdefminutes.name">
        <source>Default minutes to spend</source>
        <translation>Standard-Minutenaufwand</translation>
    </message>
    <message id="foptions.edtchecknewtasksperiod.name">
        <source>Minutes between checks for new tasks and changes</source>
        <translation>Minuten zwischen den Prüfungen auf neue Aufgaben und Änderungen</translation>
    </message>
    <message id="frecurrenttask.eddaily.name">
        <source>Repeat every how many days</source>
        <translation>Alle wie viele Tage wiederholen</translation>
    </message>
    <message id="frecurrenttask.edweekly.name">
        <source>Repeat every how many weeks</source>
        <translation>Alle wie viele Wochen wiederholen</translation>
    </message>
    <message id="frecurrenttask.lbxweekly.name">
        <source>Weekdays</source>
        <translation>Wochentage</translation>
    </message>
    <message id="frecurrenttask.lbxweekly.description">
        <source>Ctrl + Space selects more than one day.</source>
        <translation>Strg + Leertaste wählt mehr als einen Tag.</translation>
    </message>
    <message id="frecurrenttask.cbxmonthlya.name">
        <source>Day of the month</source>
        <translation>Tag des Monats</translation>
    </message>
    <message id="frecurrenttask.edmonthlya.name">
        <source>Repeat every how many months</source>
        <translation>Alle wie viele Monate wiederholen</translation>
    </message>
    <message id="frecurrenttask.cbxmonthlybcardinal.name">
        <source>Which week of the month</source>
        <translation>Welche Woche des Monats</translation>
    </message>
    <message id="frecurrenttask.cbxmonthlybday.name">
        <source>Day of the week</source>
        <translation>Wochentag</translation>
    </message>
    <message id="frecurrenttask.edmonthlyb.name">
        <source>Repeat every how many months</source>
        <translation>Alle wie viele Monate wiederholen</translation>
    </message>
    <message id="frecurrenttask.cbxanuallyamonth.name">
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message id="frecurrenttask.cbxanuallyaday.name">
        <source>Day of the month</source>
        <translation>Tag des Monats</translation>
    </message>
    <message id="frecurrenttask.cbxanuallybcardinal.name">
        <source>Which week of the month</source>
        <translation>Welche Woche des Monats</translation>
    </message>
    <message id="frecurrenttask.cbxanuallybday.name">
        <source>Day of the week</source>
        <translation>Wochentag</translation>
    </message>
    <message id="frecurrenttask.cbxanuallybmonth.name">
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message id="frecurrenttask.dtrepstartat.name">
        <source>Starting date</source>
        <translation>Anfangsdatum</translation>
    </message>
    <message id="frecurrenttask.edrependafter.name">
        <source>Number of repetitions</source>
        <translation>Anzahl der Wiederholungen</translation>
    </message>
    <message id="frecurrenttask.dtrependexactdate.name">
        <source>End date</source>
        <translation>Enddatum</translation>
    </message>
    <message id="frecurrenttask.eddaysbefore.name">
        <source>Days before the due date to deposit the task</source>
        <translation>Tage vor dem Fälligkeitsdatum, an denen die Aufgabe hinterlegt wird</translation>
    </message>
    <message id="fmanagecoworkers.lvcoworkers.name">
        <source>Co-workers</source>
        <translation>Mitarbeiter</translation>
    </message>
    <message id="fcoworkerlistchanges.lvcoworkers.name">
        <source>Changes of your co-workers</source>
        <translation>Änderungen Ihrer Mitarbeiter</translation>
    </message>
    <message id="ftask.lvattachments.name">
        <source>Files to attach</source>
        <translation>Anzuhängende Dateien</translation>
    </message>
    <message id="fedittask.lvattachments.name">
        <source>Attached files</source>
        <translation>Angehängte Dateien</translation>
    </message>
    <message id="foptions.pcoptions.name">
        <source>Configuration Options</source>
        <translation>Konfigurationsoptionen</translation>
    </message>
    <message id="frecurrencesmanager.lvtasks.name">
        <source>Recurrent tasks</source>
        <translation>Wiederkehrende Aufgaben</translation>
    </message>
</context>
<context>
    <name>fCoworkerProfile</name>
    <message id="fcoworkerprofile.caption">
        <source>User Profile</source>
        <translation>Benutzerprofil</translation>
    </message>
    <message id="fcoworkerprofile.stnotmyprfl">
        <source>Profile: </source>
        <translation>Profil: </translation>
    </message>
    <message id="fcoworkerprofile.lblmail">
        <source>E-mail</source>
        <translation>E-Mail</translation>
    </message>
    <message id="fcoworkerprofile.lblfirstname">
        <source>First Name</source>
        <translation>Vorname</translation>
    </message>
    <message id="fcoworkerprofile.lbllastname">
        <source>Last Name</source>
        <translation>Nachname</translation>
    </message>
    <message id="fcoworkerprofile.lblinitials">
        <source>Initials</source>
        <translation>Initialen</translation>
    </message>
    <message id="fcoworkerprofile.lblcompany">
        <source>Company</source>
        <translation>Firma</translation>
    </message>
    <message id="fcoworkerprofile.lbladdress">
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message id="fcoworkerprofile.lblcity">
        <source>City</source>
        <translation>Stadt</translation>
    </message>
    <message id="fcoworkerprofile.lbltelephone">
        <source>Telephone</source>
        <translation>Telefon</translation>
    </message>
    <message id="fcoworkerprofile.lblmobile">
        <source>Mobile</source>
        <translation>Mobiltelefon</translation>
    </message>
    <message id="fcoworkerprofile.lblwebpage">
        <source>Web Page</source>
        <translation>Webseite</translation>
    </message>
    <message id="fcoworkerprofile.btnclose">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>fHelp</name>
    <message id="fhelp.caption">
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message id="fhelp.stnohelppage">
        <source>The help page %1 is not installed.</source>
        <translation>Die Hilfeseite %1 ist nicht installiert.</translation>
    </message>
    <message id="fhelp.stnobrowser">
        <source>No web browser could be started, so the page could not be opened.</source>
        <translation>Es konnte kein Webbrowser gestartet werden, daher wurde die Seite nicht geöffnet.</translation>
    </message>
</context>
<context>
    <name>fTaskReport</name>
    <message id="ftaskreport.stpage">
        <source>Page %1</source>
        <translation>Seite %1</translation>
    </message>
    <message id="ftaskreport.stcoluser">
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message id="ftaskreport.stcolnote">
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message id="ftaskreport.stcolnotedate">
        <source>Note Date</source>
        <translation>Datum der Notiz</translation>
    </message>
</context>
<context>
    <name>fPrintConfiguration</name>
    <message id="fprintconfiguration.stprinting">
        <source>Printing. Please wait...</source>
        <translation>Wird gedruckt. Bitte warten...</translation>
    </message>
</context>
</TS>
