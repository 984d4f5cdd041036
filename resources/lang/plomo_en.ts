<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>dtmAppData</name>
    <message id="dtmappdata.sterrmsg001">
        <source>The user with this E-mail/password combination does not exist.</source>
        <translation>The user with this E-mail/password combination does not exist.</translation>
    </message>
    <message id="dtmappdata.sterrmsg002">
        <source>Your connection to the server has been interrupted. Please verify your internet connection or try again later.</source>
        <translation>Your connection to the server has been interrupted. Please verify your internet connection or try again later.</translation>
    </message>
    <message id="dtmappdata.stcertnottrusted">
        <source>Tarvix™ cannot trust the security certificate of the server %1, so it did not connect. If your organisation signs its server certificates itself, ask your administrator to install its certificate authority on this computer.</source>
        <translation>Tarvix™ cannot trust the security certificate of the server %1, so it did not connect. If your organisation signs its server certificates itself, ask your administrator to install its certificate authority on this computer.</translation>
    </message>
    <message id="dtmappdata.sterrmsg003">
        <source> or you have not logged with this account in this computer</source>
        <translation> or you have not logged with this account in this computer</translation>
    </message>
    <message id="dtmappdata.sterrmsg004">
        <source>No internet connection is available. Do you want to work off line?</source>
        <translation>No internet connection is available. Do you want to work off line?</translation>
    </message>
    <message id="dtmappdata.sterrmsg005">
        <source>No internet connection is available!</source>
        <translation>No internet connection is available!</translation>
    </message>
    <message id="dtmappdata.sterrmsg007">
        <source>A synchronization error has occurred. Please try again or press Ctrl-F5 to make a full synchronization from server.</source>
        <translation>A synchronization error has occurred. Please try again or press Ctrl-F5 to make a full synchronization from server.</translation>
    </message>
    <message id="dtmappdata.sterror_datasetnotopen">
        <source>The dataset is not open</source>
        <translation>The dataset is not open</translation>
    </message>
    <message id="dtmappdata.sterror">
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message id="dtmappdata.stwarning">
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message id="dtmappdata.stinformation">
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message id="dtmappdata.stconfirmation">
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
    <message id="dtmappdata.stmsg_downloadingtasks">
        <source>Downloading New Tasks...</source>
        <translation>Downloading New Tasks...</translation>
    </message>
    <message id="dtmappdata.stlanguagename">
        <source>English</source>
        <translation>English</translation>
    </message>
    <message id="dtmappdata.stn_non_deposited">
        <source>Non Deposited</source>
        <translation>Non Deposited</translation>
    </message>
    <message id="dtmappdata.stn_notreaded">
        <source>Not Yet Read</source>
        <translation>Not Yet Read</translation>
    </message>
    <message id="dtmappdata.stn_workingonit">
        <source>Working On It</source>
        <translation>Working On It</translation>
    </message>
    <message id="dtmappdata.stn_needmoretimeinfo">
        <source>Need More Time</source>
        <translation>Need More Time</translation>
    </message>
    <message id="dtmappdata.stn_complete">
        <source>Complete!</source>
        <translation>Complete!</translation>
    </message>
    <message id="dtmappdata.stn_rejected">
        <source>Rejected!</source>
        <translation>Rejected!</translation>
    </message>
    <message id="dtmappdata.stn_killed">
        <source>Killed</source>
        <translation>Killed</translation>
    </message>
    <message id="dtmappdata.stn_closed">
        <source>Closed</source>
        <translation>Closed</translation>
    </message>
    <message id="dtmappdata.stmsg_downloadingchanges">
        <source>Updating Tasks...</source>
        <translation>Updating Tasks...</translation>
    </message>
    <message id="dtmappdata.stmsg_uploadingnotes">
        <source>Sending new task notes...</source>
        <translation>Sending new task notes...</translation>
    </message>
    <message id="dtmappdata.stmsg_uploadingtaskproposals">
        <source>Sending new task proposals...</source>
        <translation>Sending new task proposals...</translation>
    </message>
    <message id="dtmappdata.stmsg_downloadingtaskrecurrences">
        <source>Sending new task recurrences...</source>
        <translation>Sending new task recurrences...</translation>
    </message>
    <message id="dtmappdata.stmsg_downloadingrecurrences">
        <source>Downloading New Recurrences...</source>
        <translation>Downloading New Recurrences...</translation>
    </message>
    <message id="dtmappdata.stmsg_downloadingcoworkers">
        <source>Updating Co-Workers List...</source>
        <translation>Updating Co-Workers List...</translation>
    </message>
    <message id="dtmappdata.stmgs_sendungfile">
        <source>Sending attachment</source>
        <translation>Sending attachment</translation>
    </message>
    <message id="dtmappdata.stmsg_updatingfile">
        <source>Uploading File...</source>
        <translation>Uploading File...</translation>
    </message>
    <message id="dtmappdata.stmsg_finishingsynchro">
        <source>Finishing Last Details...</source>
        <translation>Finishing Last Details...</translation>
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
        <translation>Confirmation</translation>
    </message>
    <message id="fmymessagedlg.sterror">
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message id="fmymessagedlg.stwarning">
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message id="fmymessagedlg.stprogress">
        <source>Progress</source>
        <translation>Progress</translation>
    </message>
    <message id="fmymessagedlg.stnotshowmessage">
        <source>Do not show this message again</source>
        <translation>Do not show this message again</translation>
    </message>
    <message id="fmymessagedlg.stbanuser">
        <source>I want to block this person</source>
        <translation>I want to block this person</translation>
    </message>
    <message id="fmymessagedlg.stanerroroccurred">
        <source>An error has occurred. Error code</source>
        <translation>An error has occurred. Error code</translation>
    </message>
    <message id="fmymessagedlg.stmsgprocesscanceled">
        <source>Process cancelled by user request</source>
        <translation>Process cancelled by user request</translation>
    </message>
    <message id="fmymessagedlg.stok">
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message id="fmymessagedlg.styes">
        <source>&amp;Yes</source>
        <translation>&amp;Yes</translation>
    </message>
    <message id="fmymessagedlg.stno">
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message id="fmymessagedlg.btnok">
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message id="fmymessagedlg.btncancel">
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>fOptions</name>
    <message id="foptions.stconfigurationoptions">
        <source>Configuration Options</source>
        <translation>Configuration Options</translation>
    </message>
    <message id="foptions.stconfirm">
        <source>Please confirm</source>
        <translation>Please confirm</translation>
    </message>
    <message id="foptions.strestoredef">
        <source>Do you want to restore the default settings?</source>
        <translation>Do you want to restore the default settings?</translation>
    </message>
    <message id="foptions.stautostartfailed">
        <source>The start at log-on could not be saved in %1.</source>
        <translation>The start at log-on could not be saved in %1.</translation>
    </message>
    <message id="foptions.strestored">
        <source>The default settings has been restored.</source>
        <translation>The default settings has been restored.</translation>
    </message>
    <message id="foptions.tspreferences">
        <source>Preferences</source>
        <translation>Preferences</translation>
    </message>
    <message id="foptions.tsnewtasksettings">
        <source>New Task Settings</source>
        <translation>New Task Settings</translation>
    </message>
    <message id="foptions.tsserversettings">
        <source>Server Settings</source>
        <translation>Server Settings</translation>
    </message>
    <message id="foptions.tsproxysettings">
        <source>Proxy Settings</source>
        <translation>Proxy Settings</translation>
    </message>
    <message id="foptions.chksendnewtasksinmediatly">
        <source>Deposit New Tasks Immediately into Server</source>
        <translation>Deposit New Tasks Immediately into Server</translation>
    </message>
    <message id="foptions.chkshowhints">
        <source>Show Hints on Forms and Task Monitor </source>
        <translation>Show Hints on Forms and Task Monitor </translation>
    </message>
    <message id="foptions.chkrunatstart">
        <source>Start Tarvix™ at Log-on</source>
        <translation>Start Tarvix™ at Log-on</translation>
    </message>
    <message id="foptions.chkhintsontray">
        <source>Show Task Hints on Tray Icon</source>
        <translation>Show Task Hints on Tray Icon</translation>
    </message>
    <message id="foptions.rbuselasttasksettings">
        <source>Use Settings of the Last Task</source>
        <translation>Use Settings of the Last Task</translation>
    </message>
    <message id="foptions.rbcustomnewtask">
        <source>Default New Task Settings</source>
        <translation>Default New Task Settings</translation>
    </message>
    <message id="foptions.lbldefaultperformer">
        <source>To</source>
        <translation>To</translation>
    </message>
    <message id="foptions.lbldefaultdate">
        <source>Due Date</source>
        <translation>Due Date</translation>
    </message>
    <message id="foptions.cmbdefaultdate.items">
        <source>Same Day
Next Day
Next Business Day
Two Days from Today
Three Days from Today
Friday of This Week
Monday of Next Week</source>
        <translation>Same Day
Next Day
Next Business Day
Two Days from Today
Three Days from Today
Friday of This Week
Monday of Next Week</translation>
    </message>
    <message id="foptions.lbldefaulttime">
        <source>Due Time</source>
        <translation>Due Time</translation>
    </message>
    <message id="foptions.lbltimetospend">
        <source>Time To Spend</source>
        <translation>Time To Spend</translation>
    </message>
    <message id="foptions.lbldefhours">
        <source>h</source>
        <translation>h</translation>
    </message>
    <message id="foptions.lbldefminutes">
        <source>m</source>
        <translation>m</translation>
    </message>
    <message id="foptions.lblhostname">
        <source>Host Name</source>
        <translation>Host Name</translation>
    </message>
    <message id="foptions.lblcheckperiod">
        <source>Check for New Tasks &amp;&amp; Changes Every</source>
        <translation>Check for New Tasks &amp;&amp; Changes Every</translation>
    </message>
    <message id="foptions.lblminutes">
        <source>Minutes</source>
        <translation>Minutes</translation>
    </message>
    <message id="foptions.rbdirectconnection">
        <source>Direct Connection</source>
        <translation>Direct Connection</translation>
    </message>
    <message id="foptions.rbmanualproxy">
        <source>Manual Proxy Settings</source>
        <translation>Manual Proxy Settings</translation>
    </message>
    <message id="foptions.lblproxyserver">
        <source>Proxy Server</source>
        <translation>Proxy Server</translation>
    </message>
    <message id="foptions.lblproxyport">
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message id="foptions.lblproxyusername">
        <source>User Name</source>
        <translation>User Name</translation>
    </message>
    <message id="foptions.lblproxypassword">
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message id="foptions.btnaccept">
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message id="foptions.brncancel">
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message id="foptions.actrestoreoptions">
        <source>Restore Defaults</source>
        <translation>Restore Defaults</translation>
    </message>
    <message id="foptions.actrestoreoptions.hint">
        <source>Click here to Restore the Values to an Installation Default.</source>
        <translation>Click here to Restore the Values to an Installation Default.</translation>
    </message>
    <message id="foptions.tscalendarfeed">
        <source>Calendar</source>
        <translation>Calendar</translation>
    </message>
    <message id="foptions.lblcalendarfeed">
        <source>Calendar programs (Thunderbird, GNOME Calendar, Evolution) can subscribe to this address to show your tasks with their due dates. Anyone who knows it can read your tasks: renew it to shut the old address out.</source>
        <translation>Calendar programs (Thunderbird, GNOME Calendar, Evolution) can subscribe to this address to show your tasks with their due dates. Anyone who knows it can read your tasks: renew it to shut the old address out.</translation>
    </message>
    <message id="foptions.lblcalendaraddress">
        <source>Feed &amp;Address</source>
        <translation>Feed &amp;Address</translation>
    </message>
    <message id="foptions.btncopycalendarfeed">
        <source>Co&amp;py Address</source>
        <translation>Co&amp;py Address</translation>
    </message>
    <message id="foptions.btnrenewcalendarfeed">
        <source>Re&amp;new Address...</source>
        <translation>Re&amp;new Address...</translation>
    </message>
    <message id="foptions.stcalendaroffline">
        <source>The address can be shown only while Tarvix™ is connected to the service.</source>
        <translation>The address can be shown only while Tarvix™ is connected to the service.</translation>
    </message>
    <message id="foptions.stcalendarcopied">
        <source>The address has been copied to the clipboard.</source>
        <translation>The address has been copied to the clipboard.</translation>
    </message>
    <message id="foptions.stcalendarrenew">
        <source>Calendar programs subscribed to the current address will no longer receive your tasks. Do you want a new address?</source>
        <translation>Calendar programs subscribed to the current address will no longer receive your tasks. Do you want a new address?</translation>
    </message>
    <message id="foptions.stcalendarrenewed">
        <source>A new address is in place: subscribe to it again in your calendar programs.</source>
        <translation>A new address is in place: subscribe to it again in your calendar programs.</translation>
    </message>
</context>
<context>
    <name>uUpdateCheck</name>
    <message id="uupdatecheck.stnewupdates">
        <source>New Update!</source>
        <translation>New Update!</translation>
    </message>
    <message id="uupdatecheck.stnewupdatechoose">
        <source>There is a new update available for %1. Would you like to update the program now?</source>
        <translation>There is a new update available for %1. Would you like to update the program now?</translation>
    </message>
    <message id="uupdatecheck.stwrongcrcgoupdate">
        <source>There is a new update available. You must get the update now in order to continue using %1 successfully.</source>
        <translation>There is a new update available. You must get the update now in order to continue using %1 successfully.</translation>
    </message>
    <message id="uupdatecheck.stupdatedeletemanually">
        <source>In order to update version, please manually delete this file: %1</source>
        <translation>In order to update version, please manually delete this file: %1</translation>
    </message>
    <message id="uupdatecheck.stsysteminstall">
        <source>%1 was installed by the system's package manager, which also brings its updates. Please update it with the package manager.</source>
        <translation>%1 was installed by the system's package manager, which also brings its updates. Please update it with the package manager.</translation>
    </message>
    <message id="uupdatecheck.stupdaternotstarted">
        <source>The update program could not be started: %1</source>
        <translation>The update program could not be started: %1</translation>
    </message>
</context>
<context>
    <name>fConfirmUpdates</name>
    <message id="fconfirmupdates.stupdater">
        <source> Updater</source>
        <translation> Updater</translation>
    </message>
    <message id="fconfirmupdates.stmessage">
        <source>In order to assure the best user experience possible, %1 needs to check that you have installed the latest version. Please press on the "Next" button to proceed</source>
        <translation>In order to assure the best user experience possible, %1 needs to check that you have installed the latest version. Please press on the "Next" button to proceed</translation>
    </message>
    <message id="fconfirmupdates.chkalwaysnotify">
        <source>Always notify me before downloading updates</source>
        <translation>Always notify me before downloading updates</translation>
    </message>
    <message id="fconfirmupdates.btnaccept">
        <source>&amp;Next</source>
        <translation>&amp;Next</translation>
    </message>
</context>
<context>
    <name>fPlomoMainWindow alerts and quick task</name>
    <message id="fplomomainwindow.stsynchronizing">
        <source>Synchronizing...</source>
        <translation>Synchronizing...</translation>
    </message>
    <message id="fplomomainwindow.stsync">
        <source>Synchronization</source>
        <translation>Synchronization</translation>
    </message>
    <message id="fplomomainwindow.stlooknewtask">
        <source>Looking for new tasks. Please wait...</source>
        <translation>Looking for new tasks. Please wait...</translation>
    </message>
    <message id="fplomomainwindow.stcompletesync">
        <source>Complete Synchronization</source>
        <translation>Complete Synchronization</translation>
    </message>
    <message id="fplomomainwindow.stdeletelocaltaskwait">
        <source>Deleting local tasks. Please wait...</source>
        <translation>Deleting local tasks. Please wait...</translation>
    </message>
    <message id="fplomomainwindow.stsometaskatention">
        <source> - Some Tasks Need Your Attention!</source>
        <translation> - Some Tasks Need Your Attention!</translation>
    </message>
    <message id="fplomomainwindow.stsometaskdelayedchngd">
        <source>Some tasks need your attention!</source>
        <translation>Some tasks need your attention!</translation>
    </message>
    <message id="fplomomainwindow.stadmsign">
        <source> </source>
        <translation> </translation>
    </message>
    <message id="fplomomainwindow.stdelayedtasksone">
        <source> Delayed Task!</source>
        <translation> Delayed Task!</translation>
    </message>
    <message id="fplomomainwindow.stdelayedtasks">
        <source> Delayed Tasks!</source>
        <translation> Delayed Tasks!</translation>
    </message>
    <message id="fplomomainwindow.stsometaskdelayedone">
        <source> Task is delayed! Take action now!</source>
        <translation> Task is delayed! Take action now!</translation>
    </message>
    <message id="fplomomainwindow.stsometaskdelayed">
        <source> Tasks are delayed! Take Action Now!</source>
        <translation> Tasks are delayed! Take Action Now!</translation>
    </message>
    <message id="fplomomainwindow.sttaskneedatention">
        <source>Some tasks need Your Attention!</source>
        <translation>Some tasks need Your Attention!</translation>
    </message>
    <message id="fplomomainwindow.stavspace">
        <source>Attachments free space: %s</source>
        <translation>Attachments free space: %s</translation>
    </message>
    <message id="fplomomainwindow.sttimezone">
        <source>Time Zone:</source>
        <translation>Time Zone:</translation>
    </message>
    <message id="fplomomainwindow.stexmsginvaliddate">
        <source>The date selected is invalid! Asking things for past dates is not valid!</source>
        <translation>The date selected is invalid! Asking things for past dates is not valid!</translation>
    </message>
    <message id="fplomomainwindow.lblquicktask">
        <source>Click Here to Create a Quick Task</source>
        <translation>Click Here to Create a Quick Task</translation>
    </message>
    <message id="fplomomainwindow.lblqtperformer">
        <source>To</source>
        <translation>To</translation>
    </message>
    <message id="fplomomainwindow.lblqttitle">
        <source>Subject</source>
        <translation>Subject</translation>
    </message>
    <message id="fplomomainwindow.lblqtduedate">
        <source>Due Date</source>
        <translation>Due Date</translation>
    </message>
    <message id="fplomomainwindow.lblqtduetime">
        <source>Due Time</source>
        <translation>Due Time</translation>
    </message>
    <message id="fplomomainwindow.lblqthours">
        <source>h</source>
        <translation>h</translation>
    </message>
    <message id="fplomomainwindow.lblqtminutes">
        <source>m</source>
        <translation>m</translation>
    </message>
    <message id="fplomomainwindow.actcreatequicktask">
        <source>&amp;Assign</source>
        <translation>&amp;Assign</translation>
    </message>
    <message id="fplomomainwindow.btncancelqt">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>fPlomoMainWindow task lists and menus</name>
    <message id="fplomomainwindow.actnewtask">
        <source>&amp;New Task</source>
        <translation>&amp;New Task</translation>
    </message>
    <message id="fplomomainwindow.actnewrecurrenttask">
        <source>New &amp;Recurrent Task</source>
        <translation>New &amp;Recurrent Task</translation>
    </message>
    <message id="fplomomainwindow.actsynchronize">
        <source>&amp;Synchronize</source>
        <translation>&amp;Synchronize</translation>
    </message>
    <message id="fplomomainwindow.acttotalsynchronize">
        <source>&amp;Total Synchronize</source>
        <translation>&amp;Total Synchronize</translation>
    </message>
    <message id="fplomomainwindow.actrecurrencemanager">
        <source>&amp;Manage Recurrences</source>
        <translation>&amp;Manage Recurrences</translation>
    </message>
    <message id="fplomomainwindow.actprinttasklist">
        <source>&amp;Print Task List</source>
        <translation>&amp;Print Task List</translation>
    </message>
    <message id="fplomomainwindow.actsearch">
        <source>&amp;Search...</source>
        <translation>&amp;Search...</translation>
    </message>
    <message id="fplomomainwindow.actviewalltasks">
        <source>View &amp;All Tasks</source>
        <translation>View &amp;All Tasks</translation>
    </message>
    <message id="fplomomainwindow.actviewduetasks">
        <source>View Past &amp;Due Tasks</source>
        <translation>View Past &amp;Due Tasks</translation>
    </message>
    <message id="fplomomainwindow.actviewtodaydue">
        <source>View &amp;Today &amp;&amp; Due Tasks</source>
        <translation>View &amp;Today &amp;&amp; Due Tasks</translation>
    </message>
    <message id="fplomomainwindow.actviewfuturetasks">
        <source>View &amp;Future Tasks</source>
        <translation>View &amp;Future Tasks</translation>
    </message>
    <message id="fplomomainwindow.actoptions">
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message id="fplomomainwindow.actlogout">
        <source>&amp;Log Out User...</source>
        <translation>&amp;Log Out User...</translation>
    </message>
    <message id="fplomomainwindow.actexit">
        <source>&amp;Close Application</source>
        <translation>&amp;Close Application</translation>
    </message>
    <message id="fplomomainwindow.actaddcoworker">
        <source>&amp;Add a Co-Worker to Your Network</source>
        <translation>&amp;Add a Co-Worker to Your Network</translation>
    </message>
    <message id="fplomomainwindow.actmanagecoworkers">
        <source>&amp;Manage Co-Workers</source>
        <translation>&amp;Manage Co-Workers</translation>
    </message>
    <message id="fplomomainwindow.actmyprofile">
        <source>&amp;My Profile</source>
        <translation>&amp;My Profile</translation>
    </message>
    <message id="fplomomainwindow.actonlinereports">
        <source>On-Line &amp;Reports</source>
        <translation>On-Line &amp;Reports</translation>
    </message>
    <message id="fplomomainwindow.actinvitecoworker">
        <source>&amp;Invite</source>
        <translation>&amp;Invite</translation>
    </message>
    <message id="fplomomainwindow.actrunwizard">
        <source>&amp;Introduction Wizard</source>
        <translation>&amp;Introduction Wizard</translation>
    </message>
    <message id="fplomomainwindow.actcopytaskinfo">
        <source>&amp;Copy Task Info</source>
        <translation>&amp;Copy Task Info</translation>
    </message>
    <message id="fplomomainwindow.actcopytaskinfocomments">
        <source>Copy Task Info &amp;With Comments</source>
        <translation>Copy Task Info &amp;With Comments</translation>
    </message>
    <message id="fplomomainwindow.actkillmultipletasks">
        <source>&amp;Kill Selected Tasks</source>
        <translation>&amp;Kill Selected Tasks</translation>
    </message>
    <message id="fplomomainwindow.actforward">
        <source>&amp;Forward Task</source>
        <translation>&amp;Forward Task</translation>
    </message>
    <message id="fplomomainwindow.acthelptopics">
        <source>&amp;Help Topics</source>
        <translation>&amp;Help Topics</translation>
    </message>
    <message id="fplomomainwindow.actopenhelp">
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message id="fplomomainwindow.actwhatis">
        <source>&amp;What Is This Program?</source>
        <translation>&amp;What Is This Program?</translation>
    </message>
    <message id="fplomomainwindow.actwhatsnew">
        <source>What's &amp;New</source>
        <translation>What's &amp;New</translation>
    </message>
    <message id="fplomomainwindow.actcomments">
        <source>&amp;Send FeedBack</source>
        <translation>&amp;Send FeedBack</translation>
    </message>
    <message id="fplomomainwindow.actsearchforupdates">
        <source>Search For &amp;Updates...</source>
        <translation>Search For &amp;Updates...</translation>
    </message>
    <message id="fplomomainwindow.actabout">
        <source>&amp;About...</source>
        <translation>&amp;About...</translation>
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
        <translation>&amp;Quick Task</translation>
    </message>
    <message id="fplomomainwindow.actshowhideinvitecwkr">
        <source>&amp;Invite Coworker</source>
        <translation>&amp;Invite Coworker</translation>
    </message>
    <message id="fplomomainwindow.mnutask">
        <source>&amp;Task</source>
        <translation>&amp;Task</translation>
    </message>
    <message id="fplomomainwindow.mnuview">
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
    <message id="fplomomainwindow.mnucoworkers">
        <source>&amp;Co-Workers</source>
        <translation>&amp;Co-Workers</translation>
    </message>
    <message id="fplomomainwindow.mnuconfiguration">
        <source>C&amp;onfiguration</source>
        <translation>C&amp;onfiguration</translation>
    </message>
    <message id="fplomomainwindow.mnulanguage">
        <source>&amp;Language</source>
        <translation>&amp;Language</translation>
    </message>
    <message id="fplomomainwindow.mnuhelp">
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message id="fplomomainwindow.mnulistview">
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
    <message id="fplomomainwindow.lvmytasks.hint">
        <source>These tasks need immediate action. A task in bold means that it suffered a change of status, or a new comment/attachment was added.</source>
        <translation>These tasks need immediate action. A task in bold means that it suffered a change of status, or a new comment/attachment was added.</translation>
    </message>
    <message id="fplomomainwindow.stna">
        <source>NA</source>
        <translation>NA</translation>
    </message>
    <message id="fplomomainwindow.stoffline">
        <source>( OffLine )</source>
        <translation>( OffLine )</translation>
    </message>
    <message id="fplomomainwindow.stmytaskstitle">
        <source> Tasks That Require My Action</source>
        <translation> Tasks That Require My Action</translation>
    </message>
    <message id="fplomomainwindow.stotherstaskstitle">
        <source> Tasks That Require Other Peoples' Action</source>
        <translation> Tasks That Require Other Peoples' Action</translation>
    </message>
    <message id="fplomomainwindow.staskkilltasks">
        <source>Do you really want to kill the selected tasks?</source>
        <translation>Do you really want to kill the selected tasks?</translation>
    </message>
    <message id="fplomomainwindow.stwriteemailadd">
        <source>write e-mail address</source>
        <translation>write e-mail address</translation>
    </message>
    <message id="fplomomainwindow.stcolid">
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message id="fplomomainwindow.stcolstatus">
        <source>Task Status</source>
        <translation>Task Status</translation>
    </message>
    <message id="fplomomainwindow.stcolduedate">
        <source>Due Date</source>
        <translation>Due Date</translation>
    </message>
    <message id="fplomomainwindow.stcoltimeleft">
        <source>Time Left</source>
        <translation>Time Left</translation>
    </message>
    <message id="fplomomainwindow.stcolfrom">
        <source>From</source>
        <translation>From</translation>
    </message>
    <message id="fplomomainwindow.stcolto">
        <source>To</source>
        <translation>To</translation>
    </message>
    <message id="fplomomainwindow.stcolsubject">
        <source>Task Subject</source>
        <translation>Task Subject</translation>
    </message>
    <message id="fplomomainwindow.stduedateformat">
        <source>d MMM yyyy</source>
        <translation>d MMM yyyy</translation>
    </message>
    <message id="fplomomainwindow.ststatusended">
        <source>Ended</source>
        <translation>Ended</translation>
    </message>
    <message id="dtmappdata.stlate">
        <source>late</source>
        <translation>late</translation>
    </message>
    <message id="dtmappdata.stminute">
        <source>minute</source>
        <translation>minute</translation>
    </message>
    <message id="dtmappdata.stminutes">
        <source>minutes</source>
        <translation>minutes</translation>
    </message>
    <message id="dtmappdata.sthour">
        <source>hour</source>
        <translation>hour</translation>
    </message>
    <message id="dtmappdata.sthours">
        <source>hours</source>
        <translation>hours</translation>
    </message>
    <message id="dtmappdata.stdays">
        <source>days</source>
        <translation>days</translation>
    </message>
    <message id="dtmappdata.stmonth">
        <source>month</source>
        <translation>month</translation>
    </message>
    <message id="dtmappdata.stmonths">
        <source>months</source>
        <translation>months</translation>
    </message>
    <message id="fplomomainwindow.strefusednotice">
        <source>%1 change(s) refused by the service</source>
        <translation>%1 change(s) refused by the service</translation>
    </message>
</context>
<context>
    <name>SessionController</name>
    <message id="sessioncontroller.stsearchingupdates">
        <source>Searching for application updates. Please wait..</source>
        <translation>Searching for application updates. Please wait..</translation>
    </message>
    <message id="sessioncontroller.stlogin">
        <source>Log In</source>
        <translation>Log In</translation>
    </message>
    <message id="sessioncontroller.stsevererror">
        <source>Server Error</source>
        <translation>Server Error</translation>
    </message>
    <message id="sessioncontroller.stpassword">
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message id="sessioncontroller.stinvalidmailpwd">
        <source>Invalid E-Mail or Password</source>
        <translation>Invalid E-Mail or Password</translation>
    </message>
    <message id="sessioncontroller.stpleasetryagain">
        <source>Please try again!</source>
        <translation>Please try again!</translation>
    </message>
    <message id="sessioncontroller.stloginsrvrwait">
        <source>Login Into Server. Please wait...</source>
        <translation>Login Into Server. Please wait...</translation>
    </message>
    <message id="sessioncontroller.stconfirm">
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message id="sessioncontroller.stlogout">
        <source>Log Out</source>
        <translation>Log Out</translation>
    </message>
    <message id="sessioncontroller.staskclosesession">
        <source>Close Your Session?</source>
        <translation>Close Your Session?</translation>
    </message>
    <message id="sessioncontroller.stendingsession">
        <source>Ending Session</source>
        <translation>Ending Session</translation>
    </message>
    <message id="sessioncontroller.stloggingout">
        <source>Logging Out user. Please wait...</source>
        <translation>Logging Out user. Please wait...</translation>
    </message>
    <message id="sessioncontroller.sttoomanysignins">
        <source>Too many sign-in attempts; try again in %1 seconds</source>
        <translation>Too many sign-in attempts; try again in %1 seconds</translation>
    </message>
    <message id="sessioncontroller.sttoomanysignins1">
        <source>Too many sign-in attempts; try again in 1 second</source>
        <translation>Too many sign-in attempts; try again in 1 second</translation>
    </message>
    <message id="sessioncontroller.stsigninpaused">
        <source>Sign-In Paused</source>
        <translation>Sign-In Paused</translation>
    </message>
</context>
<context>
    <name>fPassword</name>
    <message id="fpassword.stlogintoapp">
        <source>Login To </source>
        <translation>Login To </translation>
    </message>
    <message id="fpassword.lblemail">
        <source>E-Mail:</source>
        <translation>E-Mail:</translation>
    </message>
    <message id="fpassword.lblpassword">
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message id="fpassword.chkloginautomatically">
        <source>Log this user on automatically</source>
        <translation>Log this user on automatically</translation>
    </message>
    <message id="fpassword.lblforgotpassword">
        <source>Forget Your Password?</source>
        <translation>Forget Your Password?</translation>
    </message>
    <message id="fpassword.actaccept">
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message id="fpassword.btncancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="fpassword.btncancel.hint">
        <source>Close the application</source>
        <translation>Close the application</translation>
    </message>
    <message id="fpassword.actnewuser">
        <source>&amp;New User</source>
        <translation>&amp;New User</translation>
    </message>
</context>
<context>
    <name>fRefusedRows</name>
    <message id="frefusedrows.stcaption">
        <source>Changes the service refused</source>
        <translation>Changes the service refused</translation>
    </message>
    <message id="frefusedrows.stintro">
        <source>The service did not accept these changes. They stay here, unsent, until you discard them or send them again; everything else keeps synchronizing.</source>
        <translation>The service did not accept these changes. They stay here, unsent, until you discard them or send them again; everything else keeps synchronizing.</translation>
    </message>
    <message id="frefusedrows.stcolchange">
        <source>Change</source>
        <translation>Change</translation>
    </message>
    <message id="frefusedrows.stcoltask">
        <source>Task</source>
        <translation>Task</translation>
    </message>
    <message id="frefusedrows.stcolreason">
        <source>Reason</source>
        <translation>Reason</translation>
    </message>
    <message id="frefusedrows.sttext">
        <source>Your text (edit it before sending again):</source>
        <translation>Your text (edit it before sending again):</translation>
    </message>
    <message id="frefusedrows.stdiscard">
        <source>Discard Change</source>
        <translation>Discard Change</translation>
    </message>
    <message id="frefusedrows.stsendagain">
        <source>Send Again</source>
        <translation>Send Again</translation>
    </message>
    <message id="frefusedrows.stclose">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="frefusedrows.stkindnewtask">
        <source>New task</source>
        <translation>New task</translation>
    </message>
    <message id="frefusedrows.stkindtaskchange">
        <source>Task change</source>
        <translation>Task change</translation>
    </message>
    <message id="frefusedrows.stkindkill">
        <source>Deletion</source>
        <translation>Deletion</translation>
    </message>
    <message id="frefusedrows.stkindnote">
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message id="frefusedrows.stkindproposal">
        <source>Time proposal</source>
        <translation>Time proposal</translation>
    </message>
    <message id="frefusedrows.stkindattachment">
        <source>Attachment</source>
        <translation>Attachment</translation>
    </message>
    <message id="frefusedrows.stkindnewrecurrence">
        <source>New recurrence</source>
        <translation>New recurrence</translation>
    </message>
    <message id="frefusedrows.stkindrecurrencechange">
        <source>Recurrence change</source>
        <translation>Recurrence change</translation>
    </message>
</context>
<context>
    <name>fEditTask</name>
    <message id="fedittask.stdwnldngfile">
        <source>Downloading File...</source>
        <translation>Downloading File...</translation>
    </message>
    <message id="fedittask.strcvngatch">
        <source>Receiving Attachment</source>
        <translation>Receiving Attachment</translation>
    </message>
</context>
<context>
    <name>fRecurrentTask</name>
    <message id="frecurrenttask.caption">
        <source>Recurrent Task</source>
        <translation>Recurrent Task</translation>
    </message>
    <message id="frecurrenttask.stnewrecurrenttask">
        <source>Add a New Recurrent Task</source>
        <translation>Add a New Recurrent Task</translation>
    </message>
    <message id="frecurrenttask.steditrecurrenttask">
        <source>Edit Recurrent Task</source>
        <translation>Edit Recurrent Task</translation>
    </message>
    <message id="frecurrenttask.grptask">
        <source>Task information</source>
        <translation>Task information</translation>
    </message>
    <message id="frecurrenttask.lblperformer">
        <source>To</source>
        <translation>To</translation>
    </message>
    <message id="frecurrenttask.lbltittle">
        <source>Subject</source>
        <translation>Subject</translation>
    </message>
    <message id="frecurrenttask.lblbody">
        <source>Body</source>
        <translation>Body</translation>
    </message>
    <message id="frecurrenttask.lblduetime">
        <source>Due time</source>
        <translation>Due time</translation>
    </message>
    <message id="frecurrenttask.lblestimate">
        <source>Estimate (hours, minutes)</source>
        <translation>Estimate (hours, minutes)</translation>
    </message>
    <message id="frecurrenttask.grprecurrence">
        <source>Recurrence</source>
        <translation>Recurrence</translation>
    </message>
    <message id="frecurrenttask.rbdaily">
        <source>Daily</source>
        <translation>Daily</translation>
    </message>
    <message id="frecurrenttask.rbweekly">
        <source>Weekly</source>
        <translation>Weekly</translation>
    </message>
    <message id="frecurrenttask.rbmonthly">
        <source>Monthly</source>
        <translation>Monthly</translation>
    </message>
    <message id="frecurrenttask.rbannually">
        <source>Annually</source>
        <translation>Annually</translation>
    </message>
    <message id="frecurrenttask.rbdailya">
        <source>Repeat each</source>
        <translation>Repeat each</translation>
    </message>
    <message id="frecurrenttask.lbldailydays">
        <source>days</source>
        <translation>days</translation>
    </message>
    <message id="frecurrenttask.rbdailyb">
        <source>Every working day</source>
        <translation>Every working day</translation>
    </message>
    <message id="frecurrenttask.lblweeklyeach">
        <source>Every</source>
        <translation>Every</translation>
    </message>
    <message id="frecurrenttask.lblweeklyweeks">
        <source>weeks on</source>
        <translation>weeks on</translation>
    </message>
    <message id="frecurrenttask.lblweeklyhint">
        <source>Ctrl + Click to select more than one</source>
        <translation>Ctrl + Click to select more than one</translation>
    </message>
    <message id="frecurrenttask.rbmonthlya">
        <source>Day</source>
        <translation>Day</translation>
    </message>
    <message id="frecurrenttask.lblmonthlyaof">
        <source>of every</source>
        <translation>of every</translation>
    </message>
    <message id="frecurrenttask.lblmonthlyamonths">
        <source>month(s)</source>
        <translation>month(s)</translation>
    </message>
    <message id="frecurrenttask.rbmonthlyb">
        <source>The</source>
        <translation>The</translation>
    </message>
    <message id="frecurrenttask.lblmonthlybof">
        <source>of every</source>
        <translation>of every</translation>
    </message>
    <message id="frecurrenttask.lblmonthlybmonths">
        <source>month(s)</source>
        <translation>month(s)</translation>
    </message>
    <message id="frecurrenttask.rbanuallya">
        <source>Every</source>
        <translation>Every</translation>
    </message>
    <message id="frecurrenttask.lblanuallyaonday">
        <source>on day</source>
        <translation>on day</translation>
    </message>
    <message id="frecurrenttask.rbanuallyb">
        <source>Every</source>
        <translation>Every</translation>
    </message>
    <message id="frecurrenttask.lblanuallybof">
        <source>of</source>
        <translation>of</translation>
    </message>
    <message id="frecurrenttask.grprange">
        <source>Start and end</source>
        <translation>Start and end</translation>
    </message>
    <message id="frecurrenttask.lblrepstartat">
        <source>Starting</source>
        <translation>Starting</translation>
    </message>
    <message id="frecurrenttask.rbrepneverends">
        <source>Never ends</source>
        <translation>Never ends</translation>
    </message>
    <message id="frecurrenttask.rbrependafter">
        <source>After</source>
        <translation>After</translation>
    </message>
    <message id="frecurrenttask.lblrepetitions">
        <source>repetitions</source>
        <translation>repetitions</translation>
    </message>
    <message id="frecurrenttask.rbrepexactdate">
        <source>Exact date</source>
        <translation>Exact date</translation>
    </message>
    <message id="frecurrenttask.lbldaysbeforea">
        <source>Deposit the task</source>
        <translation>Deposit the task</translation>
    </message>
    <message id="frecurrenttask.lbldaysbeforeb">
        <source>days before Due Date</source>
        <translation>days before Due Date</translation>
    </message>
    <message id="frecurrenttask.lblnextdates">
        <source>Next tasks due:</source>
        <translation>Next tasks due:</translation>
    </message>
    <message id="frecurrenttask.stnonextdates">
        <source>No task will be created with these settings.</source>
        <translation>No task will be created with these settings.</translation>
    </message>
    <message id="frecurrenttask.grpresult">
        <source>Result and notification</source>
        <translation>Result and notification</translation>
    </message>
    <message id="frecurrenttask.lblresult">
        <source>Result</source>
        <translation>Result</translation>
    </message>
    <message id="frecurrenttask.lblaction">
        <source>Notify</source>
        <translation>Notify</translation>
    </message>
    <message id="frecurrenttask.lblnotifymethod">
        <source>Method</source>
        <translation>Method</translation>
    </message>
    <message id="frecurrenttask.lblemail">
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message id="frecurrenttask.cbxresult.items">
        <source>Don't Ask For a Result
Integer (Ex. 1)
Decimal (Ex. 1.5)
Free Text
File Attachment</source>
        <translation>Don't Ask For a Result
Integer (Ex. 1)
Decimal (Ex. 1.5)
Free Text
File Attachment</translation>
    </message>
    <message id="frecurrenttask.cbxaction.items">
        <source>Do Not Notify
Notify When Task Is Completed
Notify If Task Is Not Completed On Time
Notify In Both Cases</source>
        <translation>Do Not Notify
Notify When Task Is Completed
Notify If Task Is Not Completed On Time
Notify In Both Cases</translation>
    </message>
    <message id="frecurrenttask.cbxnotifymethod.items">
        <source>As a Task
As an E-mail</source>
        <translation>As a Task
As an E-mail</translation>
    </message>
    <message id="frecurrenttask.actsavenew">
        <source>&amp;Save New</source>
        <translation>&amp;Save New</translation>
    </message>
    <message id="frecurrenttask.actupdate">
        <source>&amp;Update</source>
        <translation>&amp;Update</translation>
    </message>
    <message id="frecurrenttask.btnclose">
        <source>&amp;Close</source>
        <translation>&amp;Close</translation>
    </message>
    <message id="frecurrenttask.sterrormsg_startdate">
        <source>Start date must be in the present or future.</source>
        <translation>Start date must be in the present or future.</translation>
    </message>
    <message id="frecurrenttask.sterrormsg_enddate">
        <source>End date must be ahead of the start date.</source>
        <translation>End date must be ahead of the start date.</translation>
    </message>
    <message id="frecurrenttask.stnotvalidemail">
        <source>Invalid E-mail. Please verify</source>
        <translation>Invalid E-mail. Please verify</translation>
    </message>
    <message id="frecurrenttask.stchngrecurr">
        <source>Change Recurrence</source>
        <translation>Change Recurrence</translation>
    </message>
    <message id="frecurrenttask.stmodrecurrsettings">
        <source>You have modified Recurrence settings, </source>
        <translation>You have modified Recurrence settings, </translation>
    </message>
    <message id="frecurrenttask.stnow">
        <source>now </source>
        <translation>now </translation>
    </message>
    <message id="frecurrenttask.stcalculaterep">
        <source>will calculate the repetition </source>
        <translation>will calculate the repetition </translation>
    </message>
    <message id="frecurrenttask.ststartingdate">
        <source>starting off of the following date: </source>
        <translation>starting off of the following date: </translation>
    </message>
    <message id="frecurrenttask.stcancelchngtask">
        <source>Do you want to cancel changes to this task?</source>
        <translation>Do you want to cancel changes to this task?</translation>
    </message>
    <message id="frecurrenttask.stpleaseconfirm">
        <source>Please confirm</source>
        <translation>Please confirm</translation>
    </message>
    <message id="frecurrenttask.steach">
        <source>Each </source>
        <translation>Each </translation>
    </message>
    <message id="frecurrenttask.stdays">
        <source> days</source>
        <translation> days</translation>
    </message>
    <message id="frecurrenttask.stevryworkday">
        <source>Every working day</source>
        <translation>Every working day</translation>
    </message>
    <message id="frecurrenttask.stweekson">
        <source> weeks on: </source>
        <translation> weeks on: </translation>
    </message>
    <message id="frecurrenttask.stofevry">
        <source> of every </source>
        <translation> of every </translation>
    </message>
    <message id="frecurrenttask.stmonth_s">
        <source> month(s)</source>
        <translation> month(s)</translation>
    </message>
    <message id="frecurrenttask.stthe">
        <source>The </source>
        <translation>The </translation>
    </message>
    <message id="frecurrenttask.stevry">
        <source>Every </source>
        <translation>Every </translation>
    </message>
    <message id="frecurrenttask.stonday">
        <source> on day </source>
        <translation> on day </translation>
    </message>
    <message id="frecurrenttask.stof">
        <source> of </source>
        <translation> of </translation>
    </message>
    <message id="frecurrenttask.stlastday">
        <source>Last</source>
        <translation>Last</translation>
    </message>
    <message id="frecurrenttask.stweekdaynames">
        <source>Monday
Tuesday
Wednesday
Thursday
Friday
Saturday
Sunday</source>
        <translation>Monday
Tuesday
Wednesday
Thursday
Friday
Saturday
Sunday</translation>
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
        <translation>January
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
December</translation>
    </message>
    <message id="frecurrenttask.stcardinals">
        <source>First
Second
Third
Fourth
Last</source>
        <translation>First
Second
Third
Fourth
Last</translation>
    </message>
</context>
<context>
    <name>fRecurrencesManager</name>
    <message id="frecurrencesmanager.caption">
        <source>Recurrent Tasks Management</source>
        <translation>Recurrent Tasks Management</translation>
    </message>
    <message id="frecurrencesmanager.lblheader">
        <source>Recurrent Tasks Management</source>
        <translation>Recurrent Tasks Management</translation>
    </message>
    <message id="frecurrencesmanager.lvtasks.hint">
        <source>List of recurrent tasks, you can edit changes or delete any of them.</source>
        <translation>List of recurrent tasks, you can edit changes or delete any of them.</translation>
    </message>
    <message id="frecurrencesmanager.stcolid">
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message id="frecurrencesmanager.stcolto">
        <source>To</source>
        <translation>To</translation>
    </message>
    <message id="frecurrencesmanager.stcolsubject">
        <source>Task Subject</source>
        <translation>Task Subject</translation>
    </message>
    <message id="frecurrencesmanager.stcolrecurrence">
        <source>Recurrence</source>
        <translation>Recurrence</translation>
    </message>
    <message id="frecurrencesmanager.stcolnext">
        <source>Next Task</source>
        <translation>Next Task</translation>
    </message>
    <message id="frecurrencesmanager.stna">
        <source>NA</source>
        <translation>NA</translation>
    </message>
    <message id="frecurrencesmanager.actnew">
        <source>&amp;New</source>
        <translation>&amp;New</translation>
    </message>
    <message id="frecurrencesmanager.actedit">
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message id="frecurrencesmanager.actdelete">
        <source>&amp;Delete</source>
        <translation>&amp;Delete</translation>
    </message>
    <message id="frecurrencesmanager.btnclose">
        <source>&amp;Close</source>
        <translation>&amp;Close</translation>
    </message>
    <message id="frecurrencesmanager.stmsgdeleterecurrences">
        <source>Are you sure you want to delete this recurrence?</source>
        <translation>Are you sure you want to delete this recurrence?</translation>
    </message>
    <message id="frecurrencesmanager.stpleaseconfirm">
        <source>Please confirm</source>
        <translation>Please confirm</translation>
    </message>
</context>
<context>
    <name>Coworkers</name>
    <message id="coworkers.ststatusyouareblocked">
        <source>You are blocked</source>
        <translation>You are blocked</translation>
    </message>
    <message id="coworkers.ststatuscoworkerisblocked">
        <source>Coworker Is Blocked</source>
        <translation>Coworker Is Blocked</translation>
    </message>
    <message id="coworkers.ststatusbothblocked">
        <source>Both Blocked</source>
        <translation>Both Blocked</translation>
    </message>
    <message id="coworkers.ststatusactive">
        <source>Active</source>
        <translation>Active</translation>
    </message>
    <message id="coworkers.stcwkactive">
        <source>Has added you as his/her Co-Worker</source>
        <translation>Has added you as his/her Co-Worker</translation>
    </message>
    <message id="coworkers.stcwkunlock">
        <source>Has Unblocked You</source>
        <translation>Has Unblocked You</translation>
    </message>
    <message id="coworkers.stcwkadd">
        <source>Has Added You</source>
        <translation>Has Added You</translation>
    </message>
    <message id="coworkers.stcwkblocked">
        <source>Has Blocked You</source>
        <translation>Has Blocked You</translation>
    </message>
    <message id="coworkers.stcwkdelete">
        <source>Has Deleted You</source>
        <translation>Has Deleted You</translation>
    </message>
    <message id="coworkers.stcwkbanned">
        <source>Has Banned You</source>
        <translation>Has Banned You</translation>
    </message>
</context>
<context>
    <name>fManageCoworkers</name>
    <message id="fmanagecoworkers.caption">
        <source>Manage Co-Workers</source>
        <translation>Manage Co-Workers</translation>
    </message>
    <message id="fmanagecoworkers.colemail">
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message id="fmanagecoworkers.colname">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="fmanagecoworkers.colinitials">
        <source>Initials</source>
        <translation>Initials</translation>
    </message>
    <message id="fmanagecoworkers.colstatus">
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message id="fmanagecoworkers.actadd">
        <source>&amp;Add</source>
        <translation>&amp;Add</translation>
    </message>
    <message id="fmanagecoworkers.actdelete">
        <source>&amp;Delete</source>
        <translation>&amp;Delete</translation>
    </message>
    <message id="fmanagecoworkers.actblock">
        <source>&amp;Block</source>
        <translation>&amp;Block</translation>
    </message>
    <message id="fmanagecoworkers.actunblock">
        <source>&amp;Un-Block</source>
        <translation>&amp;Un-Block</translation>
    </message>
    <message id="fmanagecoworkers.actviewprofile">
        <source>&amp;View Profile</source>
        <translation>&amp;View Profile</translation>
    </message>
    <message id="fmanagecoworkers.actclose">
        <source>&amp;Close</source>
        <translation>&amp;Close</translation>
    </message>
    <message id="fmanagecoworkers.stmanagecoworker">
        <source>Manage Co-Workers</source>
        <translation>Manage Co-Workers</translation>
    </message>
    <message id="fmanagecoworkers.stgetcoworkersinfo">
        <source>Getting Co-Worker info...</source>
        <translation>Getting Co-Worker info...</translation>
    </message>
    <message id="fmanagecoworkers.stapplychanges">
        <source>Applying changes...</source>
        <translation>Applying changes...</translation>
    </message>
    <message id="fmanagecoworkers.stserverisoffline">
        <source>This module only works if your internet connection works correctly. Please verify it and synchronize again.</source>
        <translation>This module only works if your internet connection works correctly. Please verify it and synchronize again.</translation>
    </message>
    <message id="fmanagecoworkers.stconnectionerror">
        <source>Connection error</source>
        <translation>Connection error</translation>
    </message>
    <message id="fmanagecoworkers.stdeleteusertitle">
        <source> - Delete Co-Worker</source>
        <translation> - Delete Co-Worker</translation>
    </message>
    <message id="fmanagecoworkers.stdeleteuser">
        <source>Are you sure you want to delete this user?</source>
        <translation>Are you sure you want to delete this user?</translation>
    </message>
    <message id="fmanagecoworkers.stbanuser">
        <source>If you delete this user, you will remove him/her from your co-workers list. This does not prevent that this person adds you again.</source>
        <translation>If you delete this user, you will remove him/her from your co-workers list. This does not prevent that this person adds you again.</translation>
    </message>
</context>
<context>
    <name>fCoworkerListChanges</name>
    <message id="fcoworkerlistchanges.caption">
        <source>Co-Worker List Changes</source>
        <translation>Co-Worker List Changes</translation>
    </message>
    <message id="fcoworkerlistchanges.colemail">
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message id="fcoworkerlistchanges.colname">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="fcoworkerlistchanges.colaction">
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message id="fcoworkerlistchanges.actresetchangues">
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message id="fcoworkerlistchanges.actshowprofile">
        <source>&amp;View Profile</source>
        <translation>&amp;View Profile</translation>
    </message>
</context>
<context>
    <name>fAddCoworker</name>
    <message id="faddcoworker.caption">
        <source>- Expand Your Network Of Co-Workers</source>
        <translation>- Expand Your Network Of Co-Workers</translation>
    </message>
    <message id="faddcoworker.lblstep1title">
        <source>Who do you want to add?</source>
        <translation>Who do you want to add?</translation>
    </message>
    <message id="faddcoworker.lblstep1exp">
        <source>Type one or more e-mail addresses, separated by commas or semicolons.</source>
        <translation>Type one or more e-mail addresses, separated by commas or semicolons.</translation>
    </message>
    <message id="faddcoworker.btnimport">
        <source>Address Book...</source>
        <translation>Address Book...</translation>
    </message>
    <message id="faddcoworker.btnadvsearch">
        <source>Directory Search</source>
        <translation>Directory Search</translation>
    </message>
    <message id="faddcoworker.lblstep4title">
        <source>People without an account need basic information</source>
        <translation>People without an account need basic information</translation>
    </message>
    <message id="faddcoworker.lblfirstname">
        <source>First Name</source>
        <translation>First Name</translation>
    </message>
    <message id="faddcoworker.lbllastname">
        <source>Last Name</source>
        <translation>Last Name</translation>
    </message>
    <message id="faddcoworker.lblinitials">
        <source>Initials</source>
        <translation>Initials</translation>
    </message>
    <message id="faddcoworker.colemail">
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message id="faddcoworker.colfirstname">
        <source>First Name</source>
        <translation>First Name</translation>
    </message>
    <message id="faddcoworker.collastname">
        <source>Last Name</source>
        <translation>Last Name</translation>
    </message>
    <message id="faddcoworker.colinitials">
        <source>Initials</source>
        <translation>Initials</translation>
    </message>
    <message id="faddcoworker.btnupdateaccountdata">
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message id="faddcoworker.lblstep5title">
        <source>Introduce yourself in the invitation</source>
        <translation>Introduce yourself in the invitation</translation>
    </message>
    <message id="faddcoworker.btnpreview">
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message id="faddcoworker.lblstep6title">
        <source>Ready to go</source>
        <translation>Ready to go</translation>
    </message>
    <message id="faddcoworker.lbldone">
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message id="faddcoworker.btnback">
        <source>&lt;&lt; Back</source>
        <translation>&lt;&lt; Back</translation>
    </message>
    <message id="faddcoworker.btncancel">
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message id="faddcoworker.actstep1">
        <source>Continue &gt;&gt;</source>
        <translation>Continue &gt;&gt;</translation>
    </message>
    <message id="faddcoworker.actstep2">
        <source>Continue &gt;&gt;</source>
        <translation>Continue &gt;&gt;</translation>
    </message>
    <message id="faddcoworker.actstep4">
        <source>Continue &gt;&gt;</source>
        <translation>Continue &gt;&gt;</translation>
    </message>
    <message id="faddcoworker.actstep5">
        <source>Continue &gt;&gt;</source>
        <translation>Continue &gt;&gt;</translation>
    </message>
    <message id="faddcoworker.actstep6">
        <source>Execute &gt;&gt;</source>
        <translation>Execute &gt;&gt;</translation>
    </message>
    <message id="faddcoworker.actfinish">
        <source>Finish</source>
        <translation>Finish</translation>
    </message>
    <message id="faddcoworker.stinvalidemail">
        <source>The address %1 is not valid! Please correct it and try again.</source>
        <translation>The address %1 is not valid! Please correct it and try again.</translation>
    </message>
    <message id="faddcoworker.stgpalreadycoworkers">
        <source>Already in your Co-Workers Network</source>
        <translation>Already in your Co-Workers Network</translation>
    </message>
    <message id="faddcoworker.stgpexistentaccounts">
        <source>Not in your Network but they have an account</source>
        <translation>Not in your Network but they have an account</translation>
    </message>
    <message id="faddcoworker.stgpnewaccounts">
        <source>New accounts will be created</source>
        <translation>New accounts will be created</translation>
    </message>
    <message id="faddcoworker.sttitnobodytoadd">
        <source>Nobody can be added!</source>
        <translation>Nobody can be added!</translation>
    </message>
    <message id="faddcoworker.stexpalreadyyourcowo">
        <source>The addresses entered are already included in your Co-Workers Network. Please verify and try again.</source>
        <translation>The addresses entered are already included in your Co-Workers Network. Please verify and try again.</translation>
    </message>
    <message id="faddcoworker.sttitconfirmselection">
        <source>Confirm your selection</source>
        <translation>Confirm your selection</translation>
    </message>
    <message id="faddcoworker.stexpjustnewaccounts">
        <source>The E-mail addresses listed below are all new. Click "Continue" to create an account for each address.</source>
        <translation>The E-mail addresses listed below are all new. Click "Continue" to create an account for each address.</translation>
    </message>
    <message id="faddcoworker.stexpmixofaccounts">
        <source>Some of the accounts already exist in your Co-Workers' Network. Please confirm which accounts should be integrated.</source>
        <translation>Some of the accounts already exist in your Co-Workers' Network. Please confirm which accounts should be integrated.</translation>
    </message>
    <message id="faddcoworker.stsinowselected">
        <source>%1 needs basic information</source>
        <translation>%1 needs basic information</translation>
    </message>
    <message id="faddcoworker.stsampleintroduction">
        <source>Hello,

I use %1 to send and follow up tasks with my co-workers, and I would like to work with you there too. An account has already been prepared for you.

Best regards,</source>
        <translation>Hello,

I use %1 to send and follow up tasks with my co-workers, and I would like to work with you there too. An account has already been prepared for you.

Best regards,</translation>
    </message>
    <message id="faddcoworker.stresaddexistent">
        <source>• %1 existing accounts will be added to your Co-Workers' Network</source>
        <translation>• %1 existing accounts will be added to your Co-Workers' Network</translation>
    </message>
    <message id="faddcoworker.stresnewaccounts">
        <source>• %1 new accounts will be created, invited and added to your Co-Workers' Network</source>
        <translation>• %1 new accounts will be created, invited and added to your Co-Workers' Network</translation>
    </message>
    <message id="faddcoworker.staddingcoworker">
        <source>The account %1 is being added to your Co-Workers Network.</source>
        <translation>The account %1 is being added to your Co-Workers Network.</translation>
    </message>
    <message id="faddcoworker.stcreatingaccount">
        <source>An account for %1 is being created and added to your Co-Workers Network.</source>
        <translation>An account for %1 is being created and added to your Co-Workers Network.</translation>
    </message>
    <message id="faddcoworker.staddedascoworker">
        <source>• %1 has been added successfully.</source>
        <translation>• %1 has been added successfully.</translation>
    </message>
    <message id="faddcoworker.stbanned_msg">
        <source>%1 has blocked you, only he can reactivate the Co-Worker relation.</source>
        <translation>%1 has blocked you, only he can reactivate the Co-Worker relation.</translation>
    </message>
    <message id="faddcoworker.sterroraddingcoworker">
        <source>The account %1 can not be added to your Co-Workers Network.</source>
        <translation>The account %1 can not be added to your Co-Workers Network.</translation>
    </message>
    <message id="faddcoworker.stinvitationsubject">
        <source>%1 invites you to work together in %2</source>
        <translation>%1 invites you to work together in %2</translation>
    </message>
    <message id="faddcoworker.stresaddexistent1">
        <source>• 1 existing account will be added to your Co-Workers' Network</source>
        <translation>• 1 existing account will be added to your Co-Workers' Network</translation>
    </message>
    <message id="faddcoworker.stresnewaccount1">
        <source>• 1 new account will be created, invited and added to your Co-Workers' Network</source>
        <translation>• 1 new account will be created, invited and added to your Co-Workers' Network</translation>
    </message>
</context>
<context>
    <name>fAdvSearch</name>
    <message id="fadvsearch.caption">
        <source>Advanced Search</source>
        <translation>Advanced Search</translation>
    </message>
    <message id="fadvsearch.gbcriteria">
        <source>Criteria</source>
        <translation>Criteria</translation>
    </message>
    <message id="fadvsearch.lblfirstname">
        <source>First Name</source>
        <translation>First Name</translation>
    </message>
    <message id="fadvsearch.lbllastname">
        <source>Last Name</source>
        <translation>Last Name</translation>
    </message>
    <message id="fadvsearch.lblcompany">
        <source>Company</source>
        <translation>Company</translation>
    </message>
    <message id="fadvsearch.lblcity">
        <source>City</source>
        <translation>City</translation>
    </message>
    <message id="fadvsearch.lblcountry">
        <source>Country</source>
        <translation>Country</translation>
    </message>
    <message id="fadvsearch.lblweb">
        <source>Web Page</source>
        <translation>Web Page</translation>
    </message>
    <message id="fadvsearch.colemail">
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message id="fadvsearch.colfirstname">
        <source>First Name</source>
        <translation>First Name</translation>
    </message>
    <message id="fadvsearch.collastname">
        <source>Last Name</source>
        <translation>Last Name</translation>
    </message>
    <message id="fadvsearch.colcompany">
        <source>Company</source>
        <translation>Company</translation>
    </message>
    <message id="fadvsearch.colcountry">
        <source>Country</source>
        <translation>Country</translation>
    </message>
    <message id="fadvsearch.actsearch">
        <source>&amp;Search</source>
        <translation>&amp;Search</translation>
    </message>
    <message id="fadvsearch.actselect">
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message id="fadvsearch.actclear">
        <source>C&amp;lear</source>
        <translation>C&amp;lear</translation>
    </message>
    <message id="fadvsearch.actclose">
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message id="fadvsearch.btnclear">
        <source>C&amp;lear</source>
        <translation>C&amp;lear</translation>
    </message>
    <message id="fadvsearch.btnclose">
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message id="fadvsearch.stsearching">
        <source>Searching...</source>
        <translation>Searching...</translation>
    </message>
    <message id="fadvsearch.stmsg_lookingforusers">
        <source>Looking for users. Please wait...</source>
        <translation>Looking for users. Please wait...</translation>
    </message>
    <message id="fadvsearch.sttoomuchresults">
        <source>Your search returned more than 50 results, be more explicit.</source>
        <translation>Your search returned more than 50 results, be more explicit.</translation>
    </message>
    <message id="fadvsearch.stusersfounded">
        <source>%1 users found</source>
        <translation>%1 users found</translation>
    </message>
    <message id="fadvsearch.stserverisoffline">
        <source>This module only works if your internet connection works correctly. Please verify it and synchronize again.</source>
        <translation>This module only works if your internet connection works correctly. Please verify it and synchronize again.</translation>
    </message>
    <message id="fadvsearch.stconnectionerror">
        <source>Connection error</source>
        <translation>Connection error</translation>
    </message>
</context>
<context>
    <name>fOutlookContacts</name>
    <message id="foutlookcontacts.caption">
        <source>Select your contacts</source>
        <translation>Select your contacts</translation>
    </message>
    <message id="foutlookcontacts.btnopenfile">
        <source>Open vCard File...</source>
        <translation>Open vCard File...</translation>
    </message>
    <message id="foutlookcontacts.btnaccept">
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message id="foutlookcontacts.rzbitbtn2">
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message id="foutlookcontacts.stopenvcf">
        <source>Open an address book file</source>
        <translation>Open an address book file</translation>
    </message>
    <message id="foutlookcontacts.stvcffilter">
        <source>vCard files (*.vcf *.vcard);;All files (*)</source>
        <translation>vCard files (*.vcf *.vcard);;All files (*)</translation>
    </message>
</context>
<context>
    <name>uAttachments attachment lists</name>
    <message id="uattachments.sterror_filenotexist">
        <source>File %s does not exist!</source>
        <translation>File %s does not exist!</translation>
    </message>
    <message id="uattachments.sterror_locationfile">
        <source>Error locating file: %s</source>
        <translation>Error locating file: %s</translation>
    </message>
    <message id="uattachments.stinvldfile">
        <source>Invalid File: %s!</source>
        <translation>Invalid File: %s!</translation>
    </message>
    <message id="uattachments.stfileisnotexclusive">
        <source>The file %s is being used by another application. Please be sure the file is closed before attaching it.</source>
        <translation>The file %s is being used by another application. Please be sure the file is closed before attaching it.</translation>
    </message>
    <message id="uattachments.stinvldfilesz">
        <source>Invalid file size. The file %s is too big. Maximum file size: %s mb</source>
        <translation>Invalid file size. The file %s is too big. Maximum file size: %s mb</translation>
    </message>
    <message id="uattachments.stinvldfileext">
        <source>Invalid file extension! For security reasons files with extension %s could not be uploaded!  Use a compression tool like Winzip or Winrar to compress the file first!</source>
        <translation>Invalid file extension! For security reasons files with extension %s could not be uploaded!  Use a compression tool like Winzip or Winrar to compress the file first!</translation>
    </message>
    <message id="uattachments.stnotenoughfreespace">
        <source>The files you are trying to attach exceed your free attachment available space (%s).</source>
        <translation>The files you are trying to attach exceed your free attachment available space (%s).</translation>
    </message>
    <message id="uattachments.stattachmenttitle">
        <source>Attachment</source>
        <translation>Attachment</translation>
    </message>
    <message id="uattachments.stwarning">
        <source>Warning!</source>
        <translation>Warning!</translation>
    </message>
    <message id="uattachments.stfileexists">
        <source>A file with this name already exists! Add a copy anyway?</source>
        <translation>A file with this name already exists! Add a copy anyway?</translation>
    </message>
    <message id="uattachments.statchfile">
        <source>Attachment ( 1 File %d Kb )</source>
        <translation>Attachment ( 1 File %d Kb )</translation>
    </message>
    <message id="uattachments.statchfiles">
        <source> Attachments (%d Files %d Kb)</source>
        <translation> Attachments (%d Files %d Kb)</translation>
    </message>
    <message id="uattachments.statchnofile">
        <source> Attachments ( No Files )</source>
        <translation> Attachments ( No Files )</translation>
    </message>
    <message id="uattachments.statchnofileatc">
        <source> Attachments ( No Files Currently Attached )</source>
        <translation> Attachments ( No Files Currently Attached )</translation>
    </message>
    <message id="uattachments.stdltngfile">
        <source>Deleting File</source>
        <translation>Deleting File</translation>
    </message>
    <message id="uattachments.stplzcnfrm">
        <source>Please confirm</source>
        <translation>Please confirm</translation>
    </message>
    <message id="uattachments.staskdltfile">
        <source>Do you want to delete the selected file?</source>
        <translation>Do you want to delete the selected file?</translation>
    </message>
    <message id="uattachments.strcvngatch">
        <source>Receiving Attachment</source>
        <translation>Receiving Attachment</translation>
    </message>
    <message id="uattachments.stdwnldngfile">
        <source>Downloading File...</source>
        <translation>Downloading File...</translation>
    </message>
</context>
<context>
    <name>fTask new task composer</name>
    <message id="ftask.stuntitled">
        <source>Untitled New Task </source>
        <translation>Untitled New Task </translation>
    </message>
    <message id="ftask.statchfile">
        <source> Attachment (1 File %d Kb)</source>
        <translation> Attachment (1 File %d Kb)</translation>
    </message>
    <message id="ftask.statchfiles">
        <source> Attachments (%d Files %d Kb)</source>
        <translation> Attachments (%d Files %d Kb)</translation>
    </message>
    <message id="ftask.statchnofile">
        <source> Attachments ( No Files Currently Attached )</source>
        <translation> Attachments ( No Files Currently Attached )</translation>
    </message>
    <message id="ftask.statchnofileatc">
        <source> Attachments ( No Files Currently Attached )</source>
        <translation> Attachments ( No Files Currently Attached )</translation>
    </message>
    <message id="ftask.stinvldfileext">
        <source>Invalid file extension! For security reasons files with extension %s could not be uploaded! Use a compression tool like winzip or winrar to compress the file first!</source>
        <translation>Invalid file extension! For security reasons files with extension %s could not be uploaded! Use a compression tool like winzip or winrar to compress the file first!</translation>
    </message>
    <message id="ftask.stfileexists">
        <source>A file with that name already exists! Do you want to add a copy of it anyway?</source>
        <translation>A file with that name already exists! Do you want to add a copy of it anyway?</translation>
    </message>
    <message id="ftask.stexmsginvaliddate">
        <source>The date selected is invalid! Asking things for past dates is not valid!</source>
        <translation>The date selected is invalid! Asking things for past dates is not valid!</translation>
    </message>
    <message id="ftask.stnotvalidemail">
        <source>Invalid E-mail. Please verify</source>
        <translation>Invalid E-mail. Please verify</translation>
    </message>
    <message id="ftask.stplzcnfrm">
        <source>Please confirm</source>
        <translation>Please confirm</translation>
    </message>
    <message id="ftask.stcnclchngtsk">
        <source>Do you want to cancel changes to this task?</source>
        <translation>Do you want to cancel changes to this task?</translation>
    </message>
    <message id="ftask.stforward">
        <source>FW: </source>
        <translation>FW: </translation>
    </message>
    <message id="ftask.streference">
        <source>Referenced ID: </source>
        <translation>Referenced ID: </translation>
    </message>
    <message id="ftask.storigin">
        <source>Original Title: </source>
        <translation>Original Title: </translation>
    </message>
    <message id="ftask.stnote">
        <source>Notes:</source>
        <translation>Notes:</translation>
    </message>
    <message id="ftask.stnotavlb">
        <source>Not Available Files: </source>
        <translation>Not Available Files: </translation>
    </message>
    <message id="ftask.stnotavlbnote">
        <source>The mentioned files do not exist in your system because they were renamed, erased, removed or not downloaded. if you want attach these files, open the original task and download them.</source>
        <translation>The mentioned files do not exist in your system because they were renamed, erased, removed or not downloaded. if you want attach these files, open the original task and download them.</translation>
    </message>
    <message id="ftask.lblperformer">
        <source>Assign To:</source>
        <translation>Assign To:</translation>
    </message>
    <message id="ftask.lbltitle">
        <source>Subject:</source>
        <translation>Subject:</translation>
    </message>
    <message id="ftask.lblbody">
        <source>Description:</source>
        <translation>Description:</translation>
    </message>
    <message id="ftask.lblduedate">
        <source>Due Date:</source>
        <translation>Due Date:</translation>
    </message>
    <message id="ftask.lblduetime">
        <source>Due Time:</source>
        <translation>Due Time:</translation>
    </message>
    <message id="ftask.lbltimetospend">
        <source>Time to spend:</source>
        <translation>Time to spend:</translation>
    </message>
    <message id="ftask.lblhours">
        <source>h</source>
        <translation>h</translation>
    </message>
    <message id="ftask.lblminutes">
        <source>m</source>
        <translation>m</translation>
    </message>
    <message id="ftask.lblresultcontrol">
        <source>Result:</source>
        <translation>Result:</translation>
    </message>
    <message id="ftask.lblresultaction">
        <source>Notification:</source>
        <translation>Notification:</translation>
    </message>
    <message id="ftask.lblnotifymethod">
        <source>Notify:</source>
        <translation>Notify:</translation>
    </message>
    <message id="ftask.lblemail">
        <source>E-mail:</source>
        <translation>E-mail:</translation>
    </message>
    <message id="ftask.cmbresultcontrol.items">
        <source>Don't Ask For a Result
Integer (Ex. 1)
Decimal (Ex. 1.5)
Free Text
File Attachment</source>
        <translation>Don't Ask For a Result
Integer (Ex. 1)
Decimal (Ex. 1.5)
Free Text
File Attachment</translation>
    </message>
    <message id="ftask.cmbresultaction.items">
        <source>Do Not Notify
Notify When Task Is Completed
Notify If Task Is Not Completed On Time
Notify In Both Cases</source>
        <translation>Do Not Notify
Notify When Task Is Completed
Notify If Task Is Not Completed On Time
Notify In Both Cases</translation>
    </message>
    <message id="ftask.cmbnotifymethod.items">
        <source>As a Task
As an E-mail</source>
        <translation>As a Task
As an E-mail</translation>
    </message>
    <message id="ftask.chkdepositnow">
        <source>Deposit this task immediately into server.</source>
        <translation>Deposit this task immediately into server.</translation>
    </message>
    <message id="ftask.chksendcopytoperformer">
        <source>Send a copy of this task to the recipient's email address</source>
        <translation>Send a copy of this task to the recipient's email address</translation>
    </message>
    <message id="ftask.actassign">
        <source>Assign Task</source>
        <translation>Assign Task</translation>
    </message>
    <message id="ftask.actattachfile">
        <source>Attach File</source>
        <translation>Attach File</translation>
    </message>
    <message id="ftask.actopenhelp">
        <source>Help</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>fEditTask task window</name>
    <message id="fedittask.caption">
        <source>Task</source>
        <translation>Task</translation>
    </message>
    <message id="fedittask.actopenhelp">
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message id="fedittask.actattach">
        <source>Attach Files</source>
        <translation>Attach Files</translation>
    </message>
    <message id="fedittask.actkilltask">
        <source>Kill Task</source>
        <translation>Kill Task</translation>
    </message>
    <message id="fedittask.actprint">
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message id="fedittask.actsaveandexit">
        <source>Send &amp;&amp; Exit</source>
        <translation>Send &amp;&amp; Exit</translation>
    </message>
    <message id="fedittask.actcopytaskdata">
        <source>Copy All Data to Clipboard...</source>
        <translation>Copy All Data to Clipboard...</translation>
    </message>
    <message id="fedittask.actcopyresult">
        <source>Copy to Clipboard...</source>
        <translation>Copy to Clipboard...</translation>
    </message>
    <message id="fedittask.actcopynotes">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="fedittask.actselectall">
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
    <message id="fedittask.lbltitlecap">
        <source>Subject</source>
        <translation>Subject</translation>
    </message>
    <message id="fedittask.lblinitiatorcap">
        <source>From</source>
        <translation>From</translation>
    </message>
    <message id="fedittask.lblperformercap">
        <source>To</source>
        <translation>To</translation>
    </message>
    <message id="fedittask.lblduedatecap">
        <source>Due Date</source>
        <translation>Due Date</translation>
    </message>
    <message id="fedittask.lblduetimecap">
        <source>Due Time</source>
        <translation>Due Time</translation>
    </message>
    <message id="fedittask.lbltimetospendcap">
        <source>Time to Spend</source>
        <translation>Time to Spend</translation>
    </message>
    <message id="fedittask.lblhourscap">
        <source>h</source>
        <translation>h</translation>
    </message>
    <message id="fedittask.lblminutescap">
        <source>m</source>
        <translation>m</translation>
    </message>
    <message id="fedittask.lblproposedduedatecap">
        <source>Proposed Due Date</source>
        <translation>Proposed Due Date</translation>
    </message>
    <message id="fedittask.lblproposedduetimecap">
        <source>Proposed Due Time</source>
        <translation>Proposed Due Time</translation>
    </message>
    <message id="fedittask.lblproposedtimecap">
        <source>Proposed Time</source>
        <translation>Proposed Time</translation>
    </message>
    <message id="fedittask.lblproposedhourscap">
        <source>h</source>
        <translation>h</translation>
    </message>
    <message id="fedittask.lblproposedminutescap">
        <source>m</source>
        <translation>m</translation>
    </message>
    <message id="fedittask.lblexpresult">
        <source>Expected Result</source>
        <translation>Expected Result</translation>
    </message>
    <message id="fedittask.lblhistory">
        <source>Notes history</source>
        <translation>Notes history</translation>
    </message>
    <message id="fedittask.lblnotes">
        <source>New Note</source>
        <translation>New Note</translation>
    </message>
    <message id="fedittask.lblsavenotewarning">
        <source>* In order to save notes or add attachments, please deposit this task to the server clicking on Synchronize (make sure that your connection works correctly).</source>
        <translation>* In order to save notes or add attachments, please deposit this task to the server clicking on Synchronize (make sure that your connection works correctly).</translation>
    </message>
    <message id="fedittask.stnewtskrcvd">
        <source>New Task Received</source>
        <translation>New Task Received</translation>
    </message>
    <message id="fedittask.stopentsk">
        <source>Open Task</source>
        <translation>Open Task</translation>
    </message>
    <message id="fedittask.stmoretimeinforq">
        <source>More Time Requested</source>
        <translation>More Time Requested</translation>
    </message>
    <message id="fedittask.sttskcmpltd">
        <source>Task Completed</source>
        <translation>Task Completed</translation>
    </message>
    <message id="fedittask.sttskrjctd">
        <source>Task Rejected</source>
        <translation>Task Rejected</translation>
    </message>
    <message id="fedittask.sttskkilld">
        <source>Task Killed</source>
        <translation>Task Killed</translation>
    </message>
    <message id="fedittask.stacknowledge">
        <source>Acknowledge</source>
        <translation>Acknowledge</translation>
    </message>
    <message id="fedittask.stmoretimeinfo">
        <source>More Time!</source>
        <translation>More Time!</translation>
    </message>
    <message id="fedittask.stcomplete">
        <source>Complete!</source>
        <translation>Complete!</translation>
    </message>
    <message id="fedittask.stgrant">
        <source>Grant Time</source>
        <translation>Grant Time</translation>
    </message>
    <message id="fedittask.staccept">
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message id="fedittask.streject">
        <source>Reject</source>
        <translation>Reject</translation>
    </message>
    <message id="fedittask.stclose">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="fedittask.stexres_noresult">
        <source>None</source>
        <translation>None</translation>
    </message>
    <message id="fedittask.stexres_integer">
        <source>Integer Value (Ex. 1)</source>
        <translation>Integer Value (Ex. 1)</translation>
    </message>
    <message id="fedittask.stexres_decimal">
        <source>Decimal Value (Ex. 102.5)</source>
        <translation>Decimal Value (Ex. 102.5)</translation>
    </message>
    <message id="fedittask.stexres_text">
        <source>Free Text Value</source>
        <translation>Free Text Value</translation>
    </message>
    <message id="fedittask.stexres_file">
        <source>File Attachment</source>
        <translation>File Attachment</translation>
    </message>
    <message id="fedittask.stresult">
        <source>Result</source>
        <translation>Result</translation>
    </message>
    <message id="fedittask.sttask_id">
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message id="fedittask.stplzcnfrm">
        <source>Please Confirm</source>
        <translation>Please Confirm</translation>
    </message>
    <message id="fedittask.stcnfrmrjct">
        <source>Confirm Rejection</source>
        <translation>Confirm Rejection</translation>
    </message>
    <message id="fedittask.staskrjcttsk">
        <source>Are you sure to reject this task?</source>
        <translation>Are you sure to reject this task?</translation>
    </message>
    <message id="fedittask.stkilltsk">
        <source>Killing Task</source>
        <translation>Killing Task</translation>
    </message>
    <message id="fedittask.staskkilltsk">
        <source>Do you really want to kill this task?</source>
        <translation>Do you really want to kill this task?</translation>
    </message>
    <message id="fedittask.stprint">
        <source>Task Print</source>
        <translation>Task Print</translation>
    </message>
    <message id="fedittask.stprintsuccess">
        <source>Task Printed Successfully!</source>
        <translation>Task Printed Successfully!</translation>
    </message>
    <message id="fedittask.stcnclchngtsk">
        <source>Do you want to cancel changes to this task?</source>
        <translation>Do you want to cancel changes to this task?</translation>
    </message>
</context>
<context>
    <name>fProposal task window</name>
    <message id="fproposal.caption">
        <source>Proposal</source>
        <translation>Proposal</translation>
    </message>
    <message id="fproposal.pnltitle">
        <source> Need More Time/Info </source>
        <translation> Need More Time/Info </translation>
    </message>
    <message id="fproposal.gbxrquesttime">
        <source>Request More Time </source>
        <translation>Request More Time </translation>
    </message>
    <message id="fproposal.gbxnotes">
        <source> Request More Info/Note </source>
        <translation> Request More Info/Note </translation>
    </message>
    <message id="fproposal.lblnotes">
        <source>Information Needed/ Note</source>
        <translation>Information Needed/ Note</translation>
    </message>
    <message id="fproposal.lbltitlecap">
        <source>Subject</source>
        <translation>Subject</translation>
    </message>
    <message id="fproposal.lblinitiatorcap">
        <source>From</source>
        <translation>From</translation>
    </message>
    <message id="fproposal.lblperformercap">
        <source>To</source>
        <translation>To</translation>
    </message>
    <message id="fproposal.lblcurrentduecap">
        <source>Due Date</source>
        <translation>Due Date</translation>
    </message>
    <message id="fproposal.lblhourscap">
        <source>h</source>
        <translation>h</translation>
    </message>
    <message id="fproposal.lblminutescap">
        <source>m</source>
        <translation>m</translation>
    </message>
    <message id="fproposal.lblnewduedate">
        <source>New Due Date</source>
        <translation>New Due Date</translation>
    </message>
    <message id="fproposal.lblnewduetime">
        <source>New Due Time</source>
        <translation>New Due Time</translation>
    </message>
    <message id="fproposal.lblnewtimecap">
        <source>Time to Spend</source>
        <translation>Time to Spend</translation>
    </message>
    <message id="fproposal.lblnewhourscap">
        <source>h</source>
        <translation>h</translation>
    </message>
    <message id="fproposal.lblnewminutescap">
        <source>m</source>
        <translation>m</translation>
    </message>
    <message id="fproposal.btnok">
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message id="fproposal.rzbitbtn2">
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message id="fproposal.stgrantnotes">
        <source>Grant Time Notes</source>
        <translation>Grant Time Notes</translation>
    </message>
    <message id="fproposal.stredefine">
        <source>Redefine Due Date and Time</source>
        <translation>Redefine Due Date and Time</translation>
    </message>
    <message id="fproposal.strejectnotes">
        <source>Reject Time Notes</source>
        <translation>Reject Time Notes</translation>
    </message>
    <message id="fproposal.stinfo">
        <source>Info / Notes</source>
        <translation>Info / Notes</translation>
    </message>
    <message id="fproposal.sterrorcaption">
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message id="fproposal.stinvaliddate">
        <source>Invalid date</source>
        <translation>Invalid date</translation>
    </message>
    <message id="fproposal.stexmsginvaliddate">
        <source>The date selected is invalid! Asking things for past dates is not valid!</source>
        <translation>The date selected is invalid! Asking things for past dates is not valid!</translation>
    </message>
</context>
<context>
    <name>fTaskResult task window</name>
    <message id="ftaskresult.caption">
        <source>Result</source>
        <translation>Result</translation>
    </message>
    <message id="ftaskresult.pnltitle">
        <source>Expected result</source>
        <translation>Expected result</translation>
    </message>
    <message id="ftaskresult.btnaccept">
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message id="ftaskresult.brncancel">
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message id="ftaskresult.stnumeric">
        <source>NUMERIC VALUE (ex. 10)</source>
        <translation>NUMERIC VALUE (ex. 10)</translation>
    </message>
    <message id="ftaskresult.stdecimal">
        <source>DECIMAL VALUE (ex. 149.99)</source>
        <translation>DECIMAL VALUE (ex. 149.99)</translation>
    </message>
    <message id="ftaskresult.sttextvl">
        <source>TEXT VALUE</source>
        <translation>TEXT VALUE</translation>
    </message>
    <message id="ftaskresult.stvldfile">
        <source>VALID FILE</source>
        <translation>VALID FILE</translation>
    </message>
    <message id="ftaskresult.strequestvalue">
        <source>needs to return a %s in order to be completed. Please provide it here:</source>
        <translation>needs to return a %s in order to be completed. Please provide it here:</translation>
    </message>
    <message id="ftaskresult.stselectfile">
        <source>Select the file to attach...</source>
        <translation>Select the file to attach...</translation>
    </message>
    <message id="ftaskresult.stexmsgnovalidfile">
        <source>The file %s does not exist or is not a valid file!</source>
        <translation>The file %s does not exist or is not a valid file!</translation>
    </message>
    <message id="ftaskresult.stexmsginvalidinteger">
        <source>The value %s is not a whole number! Please type digits only, with a minus sign in front for a negative number.</source>
        <translation>The value %s is not a whole number! Please type digits only, with a minus sign in front for a negative number.</translation>
    </message>
    <message id="ftaskresult.stexmsginvaliddecimal">
        <source>The value %s is not a decimal number! Please type it in your local number format, without thousands separators.</source>
        <translation>The value %s is not a decimal number! Please type it in your local number format, without thousands separators.</translation>
    </message>
    <message id="ftaskresult.stexmsgtexttoolong">
        <source>The text is too long: a result holds at most 255 characters.</source>
        <translation>The text is too long: a result holds at most 255 characters.</translation>
    </message>
    <message id="ftaskresult.stemptyresult">
        <source>Please provide the result.</source>
        <translation>Please provide the result.</translation>
    </message>
</context>
<context>
    <name>fAbout</name>
    <message id="fabout.stcaption">
        <source>About</source>
        <translation>About</translation>
    </message>
    <message id="fabout.stversion">
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message id="fabout.stbuild">
        <source>Built %1 with Qt %2 for %3</source>
        <translation>Built %1 with Qt %2 for %3</translation>
    </message>
    <message id="fabout.stlicences">
        <source>This program uses these libraries, each under its own licence:</source>
        <translation>This program uses these libraries, each under its own licence:</translation>
    </message>
    <message id="fabout.stclose">
        <source>&amp;Close</source>
        <translation>&amp;Close</translation>
    </message>
    <message id="fabout.stabout">
        <source>About Tarvix™</source>
        <translation>About Tarvix™</translation>
    </message>
    <message id="fabout.stprogramers">
        <source>Programming Crew</source>
        <translation>Programming Crew</translation>
    </message>
    <message id="fabout.stcrew">
        <source>The Quennel development team</source>
        <translation>The Quennel development team</translation>
    </message>
</context>
<context>
    <name>fProfile</name>
    <message id="fprofile.caption">
        <source>User Profile</source>
        <translation>User Profile</translation>
    </message>
    <message id="fprofile.lbltitle">
        <source>My Profile</source>
        <translation>My Profile</translation>
    </message>
    <message id="fprofile.lblmail">
        <source>E-mail *</source>
        <translation>E-mail *</translation>
    </message>
    <message id="fprofile.lblfirstname">
        <source>First Name *</source>
        <translation>First Name *</translation>
    </message>
    <message id="fprofile.lbllastname">
        <source>Last Name *</source>
        <translation>Last Name *</translation>
    </message>
    <message id="fprofile.lblinitials">
        <source>Initials *</source>
        <translation>Initials *</translation>
    </message>
    <message id="fprofile.lblpwd">
        <source>Password *</source>
        <translation>Password *</translation>
    </message>
    <message id="fprofile.lblpwdconfirm">
        <source>Re-type Password *</source>
        <translation>Re-type Password *</translation>
    </message>
    <message id="fprofile.lblknowus">
        <source>How did you hear about us *</source>
        <translation>How did you hear about us *</translation>
    </message>
    <message id="fprofile.chkpublishprofile">
        <source>List my profile in the users' directory.</source>
        <translation>List my profile in the users' directory.</translation>
    </message>
    <message id="fprofile.lblcompany">
        <source>Company</source>
        <translation>Company</translation>
    </message>
    <message id="fprofile.lbladdress">
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message id="fprofile.lblcity">
        <source>City</source>
        <translation>City</translation>
    </message>
    <message id="fprofile.lblcountry">
        <source>Country</source>
        <translation>Country</translation>
    </message>
    <message id="fprofile.lbltelephone">
        <source>Telephone</source>
        <translation>Telephone</translation>
    </message>
    <message id="fprofile.lblmobile">
        <source>Mobile</source>
        <translation>Mobile</translation>
    </message>
    <message id="fprofile.lblwebpage">
        <source>Web Page</source>
        <translation>Web Page</translation>
    </message>
    <message id="fprofile.lbltimezone">
        <source>Time Zone</source>
        <translation>Time Zone</translation>
    </message>
    <message id="fprofile.btnaccept">
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message id="fprofile.btncancel">
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message id="fprofile.actupdateuser">
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message id="fprofile.stwrongemail">
        <source>Email is wrong</source>
        <translation>Email is wrong</translation>
    </message>
    <message id="fprofile.starerequired">
        <source>Required: </source>
        <translation>Required: </translation>
    </message>
    <message id="fprofile.stknowus">
        <source>Please select one option</source>
        <translation>Please select one option</translation>
    </message>
    <message id="fprofile.stpwderror">
        <source>Password and Re-type Password must be the same</source>
        <translation>Password and Re-type Password must be the same</translation>
    </message>
    <message id="fprofile.stemptyfielderror">
        <source> This field cannot be empty </source>
        <translation> This field cannot be empty </translation>
    </message>
    <message id="fprofile.stserverisnotaviable">
        <source>The server is not available or your internet connection has been interrupted!</source>
        <translation>The server is not available or your internet connection has been interrupted!</translation>
    </message>
    <message id="fprofile.stusersexistsindb">
        <source>The email address %1 already exists. Try with another!</source>
        <translation>The email address %1 already exists. Try with another!</translation>
    </message>
    <message id="fprofile.stuserprofile">
        <source>User Profile</source>
        <translation>User Profile</translation>
    </message>
    <message id="fprofile.stupdating">
        <source>Updating User Profile...</source>
        <translation>Updating User Profile...</translation>
    </message>
    <message id="fprofile.stuseraddedcorrectlylogin">
        <source>The account has been created correctly. You are being logged to the system. Please wait...</source>
        <translation>The account has been created correctly. You are being logged to the system. Please wait...</translation>
    </message>
    <message id="fprofile.stuseraddedcorrectly">
        <source>The account has been created correctly. You can now login to the system</source>
        <translation>The account has been created correctly. You can now login to the system</translation>
    </message>
    <message id="fprofile.stchangingemail">
        <source>Different E-mail address</source>
        <translation>Different E-mail address</translation>
    </message>
    <message id="fprofile.stchangeemail">
        <source>The E-mail linked to your account will be changed. Are you sure?</source>
        <translation>The E-mail linked to your account will be changed. Are you sure?</translation>
    </message>
    <message id="fprofile.stnotmyprfl">
        <source>Profile: </source>
        <translation>Profile: </translation>
    </message>
    <message id="fprofile.stclose">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="fprofile.stconfirmprofile">
        <source>Confirm your account information</source>
        <translation>Confirm your account information</translation>
    </message>
    <message id="fprofile.stcreateuser">
        <source>New Account</source>
        <translation>New Account</translation>
    </message>
    <message id="fprofile.lblinvitationcode">
        <source>Invitation code *</source>
        <translation>Invitation code *</translation>
    </message>
    <message id="fprofile.stconnectionerror">
        <source>Connection error</source>
        <translation>Connection error</translation>
    </message>
    <message id="fprofile.stinvitedaccount">
        <source>An invitation has prepared an account for %1. Please enter the invitation code of its e-mail to take the account over.</source>
        <translation>An invitation has prepared an account for %1. Please enter the invitation code of its e-mail to take the account over.</translation>
    </message>
</context>
<context>
    <name>fStartWizard</name>
    <message id="fstartwizard.caption">
        <source>Welcome to</source>
        <translation>Welcome to</translation>
    </message>
    <message id="fstartwizard.lblthank1">
        <source>Thank you for trying %1</source>
        <translation>Thank you for trying %1</translation>
    </message>
    <message id="fstartwizard.lblinstructions2">
        <source>If you need a new account created for %1, please enter an e-mail address of your choice.</source>
        <translation>If you need a new account created for %1, please enter an e-mail address of your choice.</translation>
    </message>
    <message id="fstartwizard.lblerroremail">
        <source>Error: invalid e-mail address. Please correct it and try again</source>
        <translation>Error: invalid e-mail address. Please correct it and try again</translation>
    </message>
    <message id="fstartwizard.btncontinue">
        <source>Continue &gt;&gt;</source>
        <translation>Continue &gt;&gt;</translation>
    </message>
    <message id="fstartwizard.lblstep1">
        <source>What is this program?</source>
        <translation>What is this program?</translation>
    </message>
    <message id="fstartwizard.lblstep2">
        <source>Set up your account</source>
        <translation>Set up your account</translation>
    </message>
    <message id="fstartwizard.lblstep3">
        <source>Invite other co-workers to join</source>
        <translation>Invite other co-workers to join</translation>
    </message>
    <message id="fstartwizard.lblstep4">
        <source>You are done!</source>
        <translation>You are done!</translation>
    </message>
    <message id="fstartwizard.btnbackcreate">
        <source>&lt;&lt; Back</source>
        <translation>&lt;&lt; Back</translation>
    </message>
    <message id="fstartwizard.btnnext1">
        <source>Next &gt;&gt;</source>
        <translation>Next &gt;&gt;</translation>
    </message>
    <message id="fstartwizard.btnback2">
        <source>&lt;&lt; Back</source>
        <translation>&lt;&lt; Back</translation>
    </message>
    <message id="fstartwizard.btninvite">
        <source>Invite</source>
        <translation>Invite</translation>
    </message>
    <message id="fstartwizard.btnskip3">
        <source>Skip</source>
        <translation>Skip</translation>
    </message>
    <message id="fstartwizard.btnback4">
        <source>&lt;&lt; Back</source>
        <translation>&lt;&lt; Back</translation>
    </message>
    <message id="fstartwizard.btnstart4">
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message id="fstartwizard.actcreateaccount">
        <source>Create</source>
        <translation>Create</translation>
    </message>
    <message id="fstartwizard.actenableaccount">
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message id="fstartwizard.staccountcreationerror">
        <source>Account creation error</source>
        <translation>Account creation error</translation>
    </message>
    <message id="fstartwizard.staccountalreadyexists">
        <source>The E-mail address %1 is already linked to an existing account. If this account belongs to you, close this wizard and proceed to login normally.</source>
        <translation>The E-mail address %1 is already linked to an existing account. If this account belongs to you, close this wizard and proceed to login normally.</translation>
    </message>
    <message id="fstartwizard.stserverisnotaviable">
        <source>The server is not available or your internet connection has been interrupted!</source>
        <translation>The server is not available or your internet connection has been interrupted!</translation>
    </message>
    <message id="fstartwizard.stcannotlogin">
        <source>The application can not log you on the system. Fatal error</source>
        <translation>The application can not log you on the system. Fatal error</translation>
    </message>
    <message id="fstartwizard.lbllanguage">
        <source>&amp;Language:</source>
        <translation>&amp;Language:</translation>
    </message>
    <message id="fstartwizard.rzurllabel1">
        <source>Why do I need to provide my E-mail account?</source>
        <translation>Why do I need to provide my E-mail account?</translation>
    </message>
    <message id="fstartwizard.stpleasewait">
        <source>Downloading information from server. Please wait...</source>
        <translation>Downloading information from server. Please wait...</translation>
    </message>
    <message id="fstartwizard.stnobrowser">
        <source>No web browser could be started. The page is at %1</source>
        <translation>No web browser could be started. The page is at %1</translation>
    </message>
</context>
<context>
    <name>fTaskSearch task search</name>
    <message id="ftasksearch.stcaption">
        <source>Task Search</source>
        <translation>Task Search</translation>
    </message>
    <message id="ftasksearch.chxtasktitle">
        <source>Task Subject</source>
        <translation>Task Subject</translation>
    </message>
    <message id="ftasksearch.chxtaskcomments">
        <source>Task Comments</source>
        <translation>Task Comments</translation>
    </message>
    <message id="ftasksearch.actsearch">
        <source>&amp;Search</source>
        <translation>&amp;Search</translation>
    </message>
    <message id="ftasksearch.actclear">
        <source>&amp;Clear</source>
        <translation>&amp;Clear</translation>
    </message>
    <message id="ftasksearch.actclose">
        <source>Cl&amp;ose</source>
        <translation>Cl&amp;ose</translation>
    </message>
    <message id="ftasksearch.sttaskfoundedsgl">
        <source> Task Found</source>
        <translation> Task Found</translation>
    </message>
    <message id="ftasksearch.sttaskfoundedprl">
        <source> Tasks Found</source>
        <translation> Tasks Found</translation>
    </message>
</context>
<context>
    <name>fPrintConfiguration print configuration</name>
    <message id="fprintconfiguration.stcaption">
        <source>Print Configuration</source>
        <translation>Print Configuration</translation>
    </message>
    <message id="fprintconfiguration.chkmytasks">
        <source>Print Tasks That Require My Attention</source>
        <translation>Print Tasks That Require My Attention</translation>
    </message>
    <message id="fprintconfiguration.chktaskstoothers">
        <source>Print Tasks in Course</source>
        <translation>Print Tasks in Course</translation>
    </message>
    <message id="fprintconfiguration.chkincludenotes">
        <source>Include Task Comments</source>
        <translation>Include Task Comments</translation>
    </message>
    <message id="fprintconfiguration.actaccept">
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message id="fprintconfiguration.btncancel">
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>fTaskReport task report</name>
    <message id="ftaskreport.stmytasks">
        <source>Tasks that require my attention</source>
        <translation>Tasks that require my attention</translation>
    </message>
    <message id="ftaskreport.stothertasks">
        <source>Tasks in course</source>
        <translation>Tasks in course</translation>
    </message>
    <message id="ftaskreport.stalltasks">
        <source>All tasks</source>
        <translation>All tasks</translation>
    </message>
    <message id="ftaskreport.stincludenotes">
        <source> - Include Task Comments</source>
        <translation> - Include Task Comments</translation>
    </message>
    <message id="ftaskreport.stcolid">
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message id="ftaskreport.stcolstatus">
        <source>Task Status</source>
        <translation>Task Status</translation>
    </message>
    <message id="ftaskreport.stcoldue">
        <source>Due Date</source>
        <translation>Due Date</translation>
    </message>
    <message id="ftaskreport.stcoltimeleft">
        <source>Time Left</source>
        <translation>Time Left</translation>
    </message>
    <message id="ftaskreport.stcolfrom">
        <source>From</source>
        <translation>From</translation>
    </message>
    <message id="ftaskreport.stcolto">
        <source>To</source>
        <translation>To</translation>
    </message>
    <message id="ftaskreport.stcolsubject">
        <source>Task Subject</source>
        <translation>Task Subject</translation>
    </message>
</context>
<context>
    <name>fTaskExport task export</name>
    <message id="ftaskexport.actexport">
        <source>&amp;Export Tasks...</source>
        <translation>&amp;Export Tasks...</translation>
    </message>
    <message id="ftaskexport.actexportview">
        <source>Export Tasks in the Current &amp;View...</source>
        <translation>Export Tasks in the Current &amp;View...</translation>
    </message>
    <message id="ftaskexport.stcaption">
        <source>Export Tasks</source>
        <translation>Export Tasks</translation>
    </message>
    <message id="ftaskexport.sticsfilter">
        <source>iCalendar to-dos</source>
        <translation>iCalendar to-dos</translation>
    </message>
    <message id="ftaskexport.stcsvfilter">
        <source>Comma-separated values</source>
        <translation>Comma-separated values</translation>
    </message>
    <message id="ftaskexport.stwritefailed">
        <source>The file %1 cannot be written: %2</source>
        <translation>The file %1 cannot be written: %2</translation>
    </message>
</context>
<context>
    <name>WebPages web pages, invitation, film</name>
    <message id="webpages.stwhatsnewcaption">
        <source>What´s New?</source>
        <translation>What´s New?</translation>
    </message>
    <message id="webpages.stsurveycaption">
        <source>Online Survey</source>
        <translation>Online Survey</translation>
    </message>
    <message id="webpages.stfeedbackcaption">
        <source>User FeedBack</source>
        <translation>User FeedBack</translation>
    </message>
    <message id="webpages.stloading">
        <source>Loading. Please wait...</source>
        <translation>Loading. Please wait...</translation>
    </message>
    <message id="webpages.stnewfeatures">
        <source>New Features</source>
        <translation>New Features</translation>
    </message>
    <message id="webpages.stwhatsnew">
        <source>Do you want to see What's New in %1?</source>
        <translation>Do you want to see What's New in %1?</translation>
    </message>
    <message id="webpages.stsurvey">
        <source>Thank you for using %1.  %2 continues to improve based on the needs of our users.  Please help us to make our product better by participating in a 1 minute survey.</source>
        <translation>Thank you for using %1.  %2 continues to improve based on the needs of our users.  Please help us to make our product better by participating in a 1 minute survey.</translation>
    </message>
    <message id="webpages.stsurveythanks">
        <source>Thank you for your time, we appreciate your cooperation. Please continue using %1</source>
        <translation>Thank you for your time, we appreciate your cooperation. Please continue using %1</translation>
    </message>
    <message id="webpages.stinvite">
        <source>Invite</source>
        <translation>Invite</translation>
    </message>
    <message id="webpages.stinviteconfirm">
        <source>%1 has been invited to download Tarvix™!</source>
        <translation>%1 has been invited to download Tarvix!</translation>
    </message>
    <message id="webpages.stinvitesubject">
        <source>This software might be of your interest...</source>
        <translation>This software might be of your interest...</translation>
    </message>
    <message id="webpages.stinvitefile">
        <source>invite.dbsp</source>
        <translation>invite.dbsp</translation>
    </message>
    <message id="webpages.stinvitehasaccount">
        <source>%1 already has an account. Add it as a co-worker instead.</source>
        <translation>%1 already has an account. Add it as a co-worker instead.</translation>
    </message>
    <message id="webpages.stinvitelimit">
        <source>You have sent as many invitations as one day allows. Please try again tomorrow.</source>
        <translation>You have sent as many invitations as one day allows. Please try again tomorrow.</translation>
    </message>
    <message id="finvitefriend.stcaption">
        <source>Invite a friend</source>
        <translation>Invite a friend</translation>
    </message>
    <message id="finvitefriend.stquestion">
        <source>Should an account be created for your friend right away?</source>
        <translation>Should an account be created for your friend right away?</translation>
    </message>
    <message id="finvitefriend.rbyes">
        <source>Yes please. I want to be able to send him tasks right away!</source>
        <translation>Yes please. I want to be able to send him tasks right away!</translation>
    </message>
    <message id="finvitefriend.rbno">
        <source>No thanks. Just send the invitation e-mail.</source>
        <translation>No thanks. Just send the invitation e-mail.</translation>
    </message>
    <message id="finvitefriend.rzbutton1">
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message id="ffilm.btnclose">
        <source>&amp;Close</source>
        <translation>&amp;Close</translation>
    </message>
    <message id="ffilm.stframe1">
        <source>Tarvix™ connects you with your co-workers: each of you keeps his tasks in one list.</source>
        <translation>Tarvix connects you with your co-workers: each of you keeps his tasks in one list.</translation>
    </message>
    <message id="ffilm.stframe2">
        <source>Send a task: a title, a due date, an estimate and the result you expect.</source>
        <translation>Send a task: a title, a due date, an estimate and the result you expect.</translation>
    </message>
    <message id="ffilm.stframe3">
        <source>Need more time? Propose a new due date; the initiator grants or rejects it.</source>
        <translation>Need more time? Propose a new due date; the initiator grants or rejects it.</translation>
    </message>
    <message id="ffilm.stframe4">
        <source>Done: the task comes back with its result, and the initiator closes it.</source>
        <translation>Done: the task comes back with its result, and the initiator closes it.</translation>
    </message>
    <message id="ffilm.stframe5">
        <source>Everything stays in sync, on line or off line. Welcome to Tarvix™!</source>
        <translation>Everything stays in sync, on line or off line. Welcome to Tarvix!</translation>
    </message>
    <message id="fstartwizard.stwhatis">
        <source>What is...</source>
        <translation>What is...</translation>
    </message>
</context>
<context>
    <name>fUpdater</name>
    <message id="fupdater.stupdater">
        <source> Updater</source>
        <translation> Updater</translation>
    </message>
    <message id="fupdater.cmsg_welcome">
        <source> will use the internet to search for updates to the application. Click on "Search" to continue.</source>
        <translation> will use the internet to search for updates to the application. Click on "Search" to continue.</translation>
    </message>
    <message id="fupdater.cfilename">
        <source>Available Version</source>
        <translation>Available Version</translation>
    </message>
    <message id="fupdater.cfilesize">
        <source>File size</source>
        <translation>File size</translation>
    </message>
    <message id="fupdater.sgresult.name">
        <source>Files of the update</source>
        <translation>Files of the update</translation>
    </message>
    <message id="fupdater.rbxalwaysnotifyme">
        <source>Always notify me before download Updates</source>
        <translation>Always notify me before download Updates</translation>
    </message>
    <message id="fupdater.actsearching">
        <source>&amp;Search</source>
        <translation>&amp;Search</translation>
    </message>
    <message id="fupdater.actdownloading">
        <source>&amp;Download</source>
        <translation>&amp;Download</translation>
    </message>
    <message id="fupdater.actclose">
        <source>&amp;Close</source>
        <translation>&amp;Close</translation>
    </message>
    <message id="fupdater.actcloseansexecte">
        <source>&amp;Close</source>
        <translation>&amp;Close</translation>
    </message>
    <message id="fupdater.startdownload">
        <source>Start Download</source>
        <translation>Start Download</translation>
    </message>
    <message id="fupdater.fstcompleted">
        <source>Completed</source>
        <translation>Completed</translation>
    </message>
    <message id="fupdater.cmsg_searching">
        <source>Searching updates on server...</source>
        <translation>Searching updates on server...</translation>
    </message>
    <message id="fupdater.cmsg_noupdates">
        <source>There are no updates for this version. Click on "Close" and restart the application.</source>
        <translation>There are no updates for this version. Click on "Close" and restart the application.</translation>
    </message>
    <message id="fupdater.cmsg_updateaviable">
        <source>There is a current update available. Press on "Download" button to continue.</source>
        <translation>There is a current update available. Press on "Download" button to continue.</translation>
    </message>
    <message id="fupdater.cmsg_downloading">
        <source>Downloading files. This action can take several minutes depending on connection speed.</source>
        <translation>Downloading files. This action can take several minutes depending on connection speed.</translation>
    </message>
    <message id="fupdater.cmsg_error">
        <source>An error occurred while trying to download the file.  Make sure that your internet connection is working correctly and try again.</source>
        <translation>An error occurred while trying to download the file.  Make sure that your internet connection is working correctly and try again.</translation>
    </message>
    <message id="fupdater.cmsg_filesdownloaded">
        <source>The files have been downloaded. Click on "update" to close the application and update files. </source>
        <translation>The files have been downloaded. Click on "update" to close the application and update files. </translation>
    </message>
    <message id="fupdater.stupdatingfiles">
        <source>Updating files...</source>
        <translation>Updating files...</translation>
    </message>
    <message id="fupdater.stupdatesuccess">
        <source>Update completed successfully!</source>
        <translation>Update completed successfully!</translation>
    </message>
    <message id="fupdater.stupdatesuccess2">
        <source>Click on "Close" to restart the application.</source>
        <translation>Click on "Close" to restart the application.</translation>
    </message>
    <message id="fupdater.cmsg_error_executeupdate">
        <source>Error on updating files, please execute manually </source>
        <translation>Error on updating files, please execute manually </translation>
    </message>
    <message id="fupdater.cmsg_cancelupdate">
        <source>This will cancel the update</source>
        <translation>This will cancel the update</translation>
    </message>
    <message id="fupdater.cmsg_systeminstall">
        <source>%1 was installed by the system's package manager. Please update it with the package manager.</source>
        <translation>%1 was installed by the system's package manager. Please update it with the package manager.</translation>
    </message>
    <message id="fupdater.crefused">
        <source>The update package was refused: %1 The installed version is unchanged.</source>
        <translation>The update package was refused: %1 The installed version is unchanged.</translation>
    </message>
    <message id="fupdater.crefuse_signature">
        <source>it is not signed by the publisher.</source>
        <translation>it is not signed by the publisher.</translation>
    </message>
    <message id="fupdater.crefuse_damaged">
        <source>its files do not match their checksums.</source>
        <translation>its files do not match their checksums.</translation>
    </message>
    <message id="fupdater.crefuse_downgrade">
        <source>it is older than the installed version.</source>
        <translation>it is older than the installed version.</translation>
    </message>
    <message id="fupdater.crefuse_invalid">
        <source>it is not a valid update package.</source>
        <translation>it is not a valid update package.</translation>
    </message>
    <message id="fupdater.cinstallfailed">
        <source>The files could not be installed; the installed version is unchanged.</source>
        <translation>The files could not be installed; the installed version is unchanged.</translation>
    </message>
</context>
<context>
    <name>fPlomoMainWindow notifications</name>
    <message id="fplomomainwindow.stnoticetaskneedsyou">
        <source>A task needs your attention</source>
        <translation>A task needs your attention</translation>
    </message>
    <message id="fplomomainwindow.stnoticetasklate">
        <source>A task is late</source>
        <translation>A task is late</translation>
    </message>
    <message id="fplomomainwindow.stnoticetasktext">
        <source>%1
%2, due %3</source>
        <translation>%1
%2, due %3</translation>
    </message>
    <message id="fplomomainwindow.stnoticeopen">
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message id="fplomomainwindow.stnoticesnooze">
        <source>Snooze</source>
        <translation>Snooze</translation>
    </message>
    <message id="fplomomainwindow.stnoticeseveraltasks">
        <source>%1 tasks need your attention</source>
        <translation>%1 tasks need your attention</translation>
    </message>
    <message id="fplomomainwindow.stnoticeseveraltext">
        <source>Open Tarvix™ to see them.</source>
        <translation>Open Tarvix™ to see them.</translation>
    </message>
</context>
<context>
    <name>Accessibility: names and descriptions for screen readers</name>
    <message id="fplomomainwindow.sta11yunread">
        <source>%1, unread</source>
        <translation>%1, unread</translation>
    </message>
    <message id="fplomomainwindow.sta11ytimeleft">
        <source>%1 left</source>
        <translation>%1 left</translation>
    </message>
    <message id="fplomomainwindow.edtinvite.name">
        <source>E-mail address of the person to invite</source>
        <translation>E-mail address of the person to invite</translation>
    </message>
    <message id="faddcoworker.clselectedaccounts.name">
        <source>Accounts to add to your network</source>
        <translation>Accounts to add to your network</translation>
    </message>
    <message id="faddcoworker.lvincomplete.name">
        <source>People without an account</source>
        <translation>People without an account</translation>
    </message>
    <message id="frefusedrows.lvrefused.name">
        <source>Changes the service refused</source>
        <translation>Changes the service refused</translation>
    </message>
    <message id="ftask.edthourstospend.name">
        <source>Hours to spend</source>
        <translation>Hours to spend</translation>
    </message>
    <message id="ftask.edtminutestospend.name">
        <source>Minutes to spend</source>
        <translation>Minutes to spend</translation>
    </message>
    <message id="fplomomainwindow.edthourstospend.name">
        <source>Hours to spend</source>
        <translation>Hours to spend</translation>
    </message>
    <message id="fplomomainwindow.edtminutestospend.name">
        <source>Minutes to spend</source>
        <translation>Minutes to spend</translation>
    </message>
    <message id="ftask.lvattachments.description">
        <source>Insert attaches files; Delete removes the selected file; Enter opens it.</source>
        <translation>Insert attaches files; Delete removes the selected file; Enter opens it.</translation>
    </message>
    <message id="fedittask.lvattachments.description">
        <source>Enter opens the selected file or downloads it; Insert attaches files.</source>
        <translation>Enter opens the selected file or downloads it; Insert attaches files.</translation>
    </message>
    <message id="fplomomainwindow.lblquicktask.description">
        <source>Press Enter or Space to write a quick task.</source>
        <translation>Press Enter or Space to write a quick task.</translation>
    </message>
    <message id="fadvsearch.lvresults.name">
        <source>Users found</source>
        <translation>Users found</translation>
    </message>
    <message id="ftasksearch.lvmytasks.name">
        <source>Tasks found</source>
        <translation>Tasks found</translation>
    </message>
    <message id="ftasksearch.edtexttosearch.name">
        <source>Text to search for</source>
        <translation>Text to search for</translation>
    </message>
    <message id="ftaskresult.btnfile.name">
        <source>Choose a file</source>
        <translation>Choose a file</translation>
    </message>
    <message id="foutlookcontacts.lbcontacts.name">
        <source>Contacts</source>
        <translation>Contacts</translation>
    </message>
    <message id="fproposal.edthourstospend.name">
        <source>Hours to spend</source>
        <translation>Hours to spend</translation>
    </message>
    <message id="fproposal.edtminutestospend.name">
        <source>Minutes to spend</source>
        <translation>Minutes to spend</translation>
    </message>
    <message id="frecurrenttask.edhourstospend.name">
        <source>Hours to spend</source>
        <translation>Hours to spend</translation>
    </message>
    <message id="frecurrenttask.edminutestospend.name">
        <source>Minutes to spend</source>
        <translation>Minutes to spend</translation>
    </message>
    <message id="foptions.edtdefhours.name">
        <source>Default hours to spend</source>
        <translation>Default hours to spend</translation>
    </message>
    <message id="foptions.edtdefminutes.name">
        <source>Default minutes to spend</source>
        <translation>Default minutes to spend</translation>
    </message>
    <message id="foptions.edtchecknewtasksperiod.name">
        <source>Minutes between checks for new tasks and changes</source>
        <translation>Minutes between checks for new tasks and changes</translation>
    </message>
    <message id="frecurrenttask.eddaily.name">
        <source>Repeat every how many days</source>
        <translation>Repeat every how many days</translation>
    </message>
    <message id="frecurrenttask.edweekly.name">
        <source>Repeat every how many weeks</source>
        <translation>Repeat every how many weeks</translation>
    </message>
    <message id="frecurrenttask.lbxweekly.name">
        <source>Weekdays</source>
        <translation>Weekdays</translation>
    </message>
    <message id="frecurrenttask.lbxweekly.description">
        <source>Ctrl + Space selects more than one day.</source>
        <translation>Ctrl + Space selects more than one day.</translation>
    </message>
    <message id="frecurrenttask.cbxmonthlya.name">
        <source>Day of the month</source>
        <translation>Day of the month</translation>
    </message>
    <message id="frecurrenttask.edmonthlya.name">
        <source>Repeat every how many months</source>
        <translation>Repeat every how many months</translation>
    </message>
    <message id="frecurrenttask.cbxmonthlybcardinal.name">
        <source>Which week of the month</source>
        <translation>Which week of the month</translation>
    </message>
    <message id="frecurrenttask.cbxmonthlybday.name">
        <source>Day of the week</source>
        <translation>Day of the week</translation>
    </message>
    <message id="frecurrenttask.edmonthlyb.name">
        <source>Repeat every how many months</source>
        <translation>Repeat every how many months</translation>
    </message>
    <message id="frecurrenttask.cbxanuallyamonth.name">
        <source>Month</source>
        <translation>Month</translation>
    </message>
    <message id="frecurrenttask.cbxanuallyaday.name">
        <source>Day of the month</source>
        <translation>Day of the month</translation>
    </message>
    <message id="frecurrenttask.cbxanuallybcardinal.name">
        <source>Which week of the month</source>
        <translation>Which week of the month</translation>
    </message>
    <message id="frecurrenttask.cbxanuallybday.name">
        <source>Day of the week</source>
        <translation>Day of the week</translation>
    </message>
    <message id="frecurrenttask.cbxanuallybmonth.name">
        <source>Month</source>
        <translation>Month</translation>
    </message>
    <message id="frecurrenttask.dtrepstartat.name">
        <source>Starting date</source>
        <translation>Starting date</translation>
    </message>
    <message id="frecurrenttask.edrependafter.name">
        <source>Number of repetitions</source>
        <translation>Number of repetitions</translation>
    </message>
    <message id="frecurrenttask.dtrependexactdate.name">
        <source>End date</source>
        <translation>End date</translation>
    </message>
    <message id="frecurrenttask.eddaysbefore.name">
        <source>Days before the due date to deposit the task</source>
        <translation>Days before the due date to deposit the task</translation>
    </message>
    <message id="fmanagecoworkers.lvcoworkers.name">
        <source>Co-workers</source>
        <translation>Co-workers</translation>
    </message>
    <message id="fcoworkerlistchanges.lvcoworkers.name">
        <source>Changes of your co-workers</source>
        <translation>Changes of your co-workers</translation>
    </message>
    <message id="ftask.lvattachments.name">
        <source>Files to attach</source>
        <translation>Files to attach</translation>
    </message>
    <message id="fedittask.lvattachments.name">
        <source>Attached files</source>
        <translation>Attached files</translation>
    </message>
    <message id="foptions.pcoptions.name">
        <source>Configuration Options</source>
        <translation>Configuration Options</translation>
    </message>
    <message id="frecurrencesmanager.lvtasks.name">
        <source>Recurrent tasks</source>
        <translation>Recurrent tasks</translation>
    </message>
</context>
<context>
    <name>fCoworkerProfile</name>
    <message id="fcoworkerprofile.caption">
        <source>User Profile</source>
        <translation>User Profile</translation>
    </message>
    <message id="fcoworkerprofile.stnotmyprfl">
        <source>Profile: </source>
        <translation>Profile: </translation>
    </message>
    <message id="fcoworkerprofile.lblmail">
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message id="fcoworkerprofile.lblfirstname">
        <source>First Name</source>
        <translation>First Name</translation>
    </message>
    <message id="fcoworkerprofile.lbllastname">
        <source>Last Name</source>
        <translation>Last Name</translation>
    </message>
    <message id="fcoworkerprofile.lblinitials">
        <source>Initials</source>
        <translation>Initials</translation>
    </message>
    <message id="fcoworkerprofile.lblcompany">
        <source>Company</source>
        <translation>Company</translation>
    </message>
    <message id="fcoworkerprofile.lbladdress">
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message id="fcoworkerprofile.lblcity">
        <source>City</source>
        <translation>City</translation>
    </message>
    <message id="fcoworkerprofile.lbltelephone">
        <source>Telephone</source>
        <translation>Telephone</translation>
    </message>
    <message id="fcoworkerprofile.lblmobile">
        <source>Mobile</source>
        <translation>Mobile</translation>
    </message>
    <message id="fcoworkerprofile.lblwebpage">
        <source>Web Page</source>
        <translation>Web Page</translation>
    </message>
    <message id="fcoworkerprofile.btnclose">
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>fHelp</name>
    <message id="fhelp.caption">
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message id="fhelp.stnohelppage">
        <source>The help page %1 is not installed.</source>
        <translation>The help page %1 is not installed.</translation>
    </message>
    <message id="fhelp.stnobrowser">
        <source>No web browser could be started, so the page could not be opened.</source>
        <translation>No web browser could be started, so the page could not be opened.</translation>
    </message>
</context>
<context>
    <name>fTaskReport</name>
    <message id="ftaskreport.stpage">
        <source>Page %1</source>
        <translation>Page %1</translation>
    </message>
    <message id="ftaskreport.stcoluser">
        <source>User</source>
        <translation>User</translation>
    </message>
    <message id="ftaskreport.stcolnote">
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message id="ftaskreport.stcolnotedate">
        <source>Note Date</source>
        <translation>Note Date</translation>
    </message>
</context>
<context>
    <name>fPrintConfiguration</name>
    <message id="fprintconfiguration.stprinting">
        <source>Printing. Please wait...</source>
        <translation>Printing. Please wait...</translation>
    </message>
</context>
</TS>
