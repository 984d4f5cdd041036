<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en_US">
<context>
    <name>dtmAppData</name>
    <message id="dtmappdata.sterrmsg001">
        <source>The user with this E-mail/password combination does not exist.</source>
        <translation>No existe ningún usuario con esta combinación de correo electrónico y contraseña.</translation>
    </message>
    <message id="dtmappdata.sterrmsg002">
        <source>Your connection to the server has been interrupted. Please verify your internet connection or try again later.</source>
        <translation>Su conexión con el servidor se ha interrumpido. Por favor verifique su conexión a Internet o inténtelo de nuevo más tarde.</translation>
    </message>
    <message id="dtmappdata.stcertnottrusted">
        <source>Tarvix™ cannot trust the security certificate of the server %1, so it did not connect. If your organisation signs its server certificates itself, ask your administrator to install its certificate authority on this computer.</source>
        <translation>Tarvix™ no puede confiar en el certificado de seguridad del servidor %1, por lo que no se ha conectado. Si su organización firma ella misma los certificados de sus servidores, pida a su administrador que instale su autoridad de certificación en este equipo.</translation>
    </message>
    <message id="dtmappdata.sterrmsg003">
        <source> or you have not logged with this account in this computer</source>
        <translation> o usted no ha iniciado sesión con esta cuenta en este equipo</translation>
    </message>
    <message id="dtmappdata.sterrmsg004">
        <source>No internet connection is available. Do you want to work off line?</source>
        <translation>No hay ninguna conexión a Internet disponible. ¿Desea trabajar sin conexión?</translation>
    </message>
    <message id="dtmappdata.sterrmsg005">
        <source>No internet connection is available!</source>
        <translation>¡No hay ninguna conexión a Internet disponible!</translation>
    </message>
    <message id="dtmappdata.sterrmsg007">
        <source>A synchronization error has occurred. Please try again or press Ctrl-F5 to make a full synchronization from server.</source>
        <translation>Se ha producido un error de sincronización. Por favor inténtelo de nuevo o pulse Ctrl-F5 para realizar una sincronización completa desde el servidor.</translation>
    </message>
    <message id="dtmappdata.sterror_datasetnotopen">
        <source>The dataset is not open</source>
        <translation>El conjunto de datos no está abierto</translation>
    </message>
    <message id="dtmappdata.sterror">
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message id="dtmappdata.stwarning">
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message id="dtmappdata.stinformation">
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message id="dtmappdata.stconfirmation">
        <source>Confirmation</source>
        <translation>Confirmación</translation>
    </message>
    <message id="dtmappdata.stmsg_downloadingtasks">
        <source>Downloading New Tasks...</source>
        <translation>Descargando tareas nuevas...</translation>
    </message>
    <message id="dtmappdata.stlanguagename">
        <source>English</source>
        <translation>Español</translation>
    </message>
    <message id="dtmappdata.stn_non_deposited">
        <source>Non Deposited</source>
        <translation>No depositada</translation>
    </message>
    <message id="dtmappdata.stn_notreaded">
        <source>Not Yet Read</source>
        <translation>Aún no leída</translation>
    </message>
    <message id="dtmappdata.stn_workingonit">
        <source>Working On It</source>
        <translation>En curso</translation>
    </message>
    <message id="dtmappdata.stn_needmoretimeinfo">
        <source>Need More Time</source>
        <translation>Necesita más tiempo</translation>
    </message>
    <message id="dtmappdata.stn_complete">
        <source>Complete!</source>
        <translation>¡Completada!</translation>
    </message>
    <message id="dtmappdata.stn_rejected">
        <source>Rejected!</source>
        <translation>¡Rechazada!</translation>
    </message>
    <message id="dtmappdata.stn_killed">
        <source>Killed</source>
        <translation>Cancelada</translation>
    </message>
    <message id="dtmappdata.stn_closed">
        <source>Closed</source>
        <translation>Cerrada</translation>
    </message>
    <message id="dtmappdata.stmsg_downloadingchanges">
        <source>Updating Tasks...</source>
        <translation>Actualizando tareas...</translation>
    </message>
    <message id="dtmappdata.stmsg_uploadingnotes">
        <source>Sending new task notes...</source>
        <translation>Enviando notas nuevas de tareas...</translation>
    </message>
    <message id="dtmappdata.stmsg_uploadingtaskproposals">
        <source>Sending new task proposals...</source>
        <translation>Enviando propuestas nuevas de tareas...</translation>
    </message>
    <message id="dtmappdata.stmsg_downloadingtaskrecurrences">
        <source>Sending new task recurrences...</source>
        <translation>Enviando recurrencias nuevas de tareas...</translation>
    </message>
    <message id="dtmappdata.stmsg_downloadingrecurrences">
        <source>Downloading New Recurrences...</source>
        <translation>Descargando recurrencias nuevas...</translation>
    </message>
    <message id="dtmappdata.stmsg_downloadingcoworkers">
        <source>Updating Co-Workers List...</source>
        <translation>Actualizando la lista de compañeros...</translation>
    </message>
    <message id="dtmappdata.stmgs_sendungfile">
        <source>Sending attachment</source>
        <translation>Enviando archivo adjunto</translation>
    </message>
    <message id="dtmappdata.stmsg_updatingfile">
        <source>Uploading File...</source>
        <translation>Subiendo archivo...</translation>
    </message>
    <message id="dtmappdata.stmsg_finishingsynchro">
        <source>Finishing Last Details...</source>
        <translation>Terminando los últimos detalles...</translation>
    </message>
</context>
<context>
    <name>fMyMessageDlg</name>
    <message id="fmymessagedlg.stinformation">
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message id="fmymessagedlg.stconfirmation">
        <source>Confirmation</source>
        <translation>Confirmación</translation>
    </message>
    <message id="fmymessagedlg.sterror">
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message id="fmymessagedlg.stwarning">
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message id="fmymessagedlg.stprogress">
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
    <message id="fmymessagedlg.stnotshowmessage">
        <source>Do not show this message again</source>
        <translation>No volver a mostrar este mensaje</translation>
    </message>
    <message id="fmymessagedlg.stbanuser">
        <source>I want to block this person</source>
        <translation>Quiero bloquear a esta persona</translation>
    </message>
    <message id="fmymessagedlg.stanerroroccurred">
        <source>An error has occurred. Error code</source>
        <translation>Se ha producido un error. Código de error</translation>
    </message>
    <message id="fmymessagedlg.stmsgprocesscanceled">
        <source>Process cancelled by user request</source>
        <translation>Proceso cancelado a petición del usuario</translation>
    </message>
    <message id="fmymessagedlg.stok">
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message id="fmymessagedlg.styes">
        <source>&amp;Yes</source>
        <translation>&amp;Sí</translation>
    </message>
    <message id="fmymessagedlg.stno">
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message id="fmymessagedlg.btnok">
        <source>&amp;Ok</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message id="fmymessagedlg.btncancel">
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>fOptions</name>
    <message id="foptions.stconfigurationoptions">
        <source>Configuration Options</source>
        <translation>Opciones de configuración</translation>
    </message>
    <message id="foptions.stconfirm">
        <source>Please confirm</source>
        <translation>Por favor confirme</translation>
    </message>
    <message id="foptions.strestoredef">
        <source>Do you want to restore the default settings?</source>
        <translation>¿Desea restaurar la configuración predeterminada?</translation>
    </message>
    <message id="foptions.stautostartfailed">
        <source>The start at log-on could not be saved in %1.</source>
        <translation>No se pudo guardar el inicio al iniciar sesión en %1.</translation>
    </message>
    <message id="foptions.strestored">
        <source>The default settings has been restored.</source>
        <translation>Se ha restaurado la configuración predeterminada.</translation>
    </message>
    <message id="foptions.tspreferences">
        <source>Preferences</source>
        <translation>Preferencias</translation>
    </message>
    <message id="foptions.tsnewtasksettings">
        <source>New Task Settings</source>
        <translation>Configuración de tareas nuevas</translation>
    </message>
    <message id="foptions.tsserversettings">
        <source>Server Settings</source>
        <translation>Configuración del servidor</translation>
    </message>
    <message id="foptions.tsproxysettings">
        <source>Proxy Settings</source>
        <translation>Configuración del proxy</translation>
    </message>
    <message id="foptions.chksendnewtasksinmediatly">
        <source>Deposit New Tasks Immediately into Server</source>
        <translation>Depositar las tareas nuevas inmediatamente en el servidor</translation>
    </message>
    <message id="foptions.chkshowhints">
        <source>Show Hints on Forms and Task Monitor </source>
        <translation>Mostrar sugerencias en las ventanas y en el monitor de tareas</translation>
    </message>
    <message id="foptions.chkrunatstart">
        <source>Start Tarvix™ at Log-on</source>
        <translation>Iniciar Tarvix™ al iniciar sesión</translation>
    </message>
    <message id="foptions.chkhintsontray">
        <source>Show Task Hints on Tray Icon</source>
        <translation>Mostrar sugerencias de tareas en el icono de la bandeja</translation>
    </message>
    <message id="foptions.rbuselasttasksettings">
        <source>Use Settings of the Last Task</source>
        <translation>Usar la configuración de la última tarea</translation>
    </message>
    <message id="foptions.rbcustomnewtask">
        <source>Default New Task Settings</source>
        <translation>Configuración predeterminada de tareas nuevas</translation>
    </message>
    <message id="foptions.lbldefaultperformer">
        <source>To</source>
        <translation>Para</translation>
    </message>
    <message id="foptions.lbldefaultdate">
        <source>Due Date</source>
        <translation>Fecha de vencimiento</translation>
    </message>
    <message id="foptions.cmbdefaultdate.items">
        <source>Same Day
Next Day
Next Business Day
Two Days from Today
Three Days from Today
Friday of This Week
Monday of Next Week</source>
        <translation>El mismo día
Día siguiente
Siguiente día hábil
Dentro de dos días
Dentro de tres días
Viernes de esta semana
Lunes de la próxima semana</translation>
    </message>
    <message id="foptions.lbldefaulttime">
        <source>Due Time</source>
        <translation>Hora de vencimiento</translation>
    </message>
    <message id="foptions.lbltimetospend">
        <source>Time To Spend</source>
        <translation>Tiempo a dedicar</translation>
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
        <translation>Nombre del servidor</translation>
    </message>
    <message id="foptions.lblcheckperiod">
        <source>Check for New Tasks &amp;&amp; Changes Every</source>
        <translation>Buscar tareas nuevas &amp;&amp; cambios cada</translation>
    </message>
    <message id="foptions.lblminutes">
        <source>Minutes</source>
        <translation>minutos</translation>
    </message>
    <message id="foptions.rbdirectconnection">
        <source>Direct Connection</source>
        <translation>Conexión directa</translation>
    </message>
    <message id="foptions.rbmanualproxy">
        <source>Manual Proxy Settings</source>
        <translation>Configuración manual del proxy</translation>
    </message>
    <message id="foptions.lblproxyserver">
        <source>Proxy Server</source>
        <translation>Servidor proxy</translation>
    </message>
    <message id="foptions.lblproxyport">
        <source>Port</source>
        <translation>Puerto</translation>
    </message>
    <message id="foptions.lblproxyusername">
        <source>User Name</source>
        <translation>Nombre de usuario</translation>
    </message>
    <message id="foptions.lblproxypassword">
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message id="foptions.btnaccept">
        <source>&amp;Ok</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message id="foptions.brncancel">
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message id="foptions.actrestoreoptions">
        <source>Restore Defaults</source>
        <translation>Restaurar valores predeterminados</translation>
    </message>
    <message id="foptions.actrestoreoptions.hint">
        <source>Click here to Restore the Values to an Installation Default.</source>
        <translation>Haga clic aquí para restaurar los valores predeterminados de la instalación.</translation>
    </message>
    <message id="foptions.tscalendarfeed">
        <source>Calendar</source>
        <translation>Calendario</translation>
    </message>
    <message id="foptions.lblcalendarfeed">
        <source>Calendar programs (Thunderbird, GNOME Calendar, Evolution) can subscribe to this address to show your tasks with their due dates. Anyone who knows it can read your tasks: renew it to shut the old address out.</source>
        <translation>Los programas de calendario (Thunderbird, GNOME Calendar, Evolution) pueden suscribirse a esta dirección para mostrar sus tareas con sus fechas de vencimiento. Cualquiera que la conozca puede leer sus tareas: renuévela para dejar fuera la dirección anterior.</translation>
    </message>
    <message id="foptions.lblcalendaraddress">
        <source>Feed &amp;Address</source>
        <translation>&amp;Dirección del calendario</translation>
    </message>
    <message id="foptions.btncopycalendarfeed">
        <source>Co&amp;py Address</source>
        <translation>Co&amp;piar dirección</translation>
    </message>
    <message id="foptions.btnrenewcalendarfeed">
        <source>Re&amp;new Address...</source>
        <translation>Re&amp;novar dirección...</translation>
    </message>
    <message id="foptions.stcalendaroffline">
        <source>The address can be shown only while Tarvix™ is connected to the service.</source>
        <translation>La dirección solo se puede mostrar mientras Tarvix™ está conectado al servicio.</translation>
    </message>
    <message id="foptions.stcalendarcopied">
        <source>The address has been copied to the clipboard.</source>
        <translation>La dirección se ha copiado al portapapeles.</translation>
    </message>
    <message id="foptions.stcalendarrenew">
        <source>Calendar programs subscribed to the current address will no longer receive your tasks. Do you want a new address?</source>
        <translation>Los programas de calendario suscritos a la dirección actual dejarán de recibir sus tareas. ¿Desea una dirección nueva?</translation>
    </message>
    <message id="foptions.stcalendarrenewed">
        <source>A new address is in place: subscribe to it again in your calendar programs.</source>
        <translation>Ya tiene una dirección nueva: vuelva a suscribirse a ella en sus programas de calendario.</translation>
    </message>
</context>
<context>
    <name>uUpdateCheck</name>
    <message id="uupdatecheck.stnewupdates">
        <source>New Update!</source>
        <translation>¡Nueva actualización!</translation>
    </message>
    <message id="uupdatecheck.stnewupdatechoose">
        <source>There is a new update available for %1. Would you like to update the program now?</source>
        <translation>Hay una nueva actualización disponible para %1. ¿Desea actualizar el programa ahora?</translation>
    </message>
    <message id="uupdatecheck.stwrongcrcgoupdate">
        <source>There is a new update available. You must get the update now in order to continue using %1 successfully.</source>
        <translation>Hay una nueva actualización disponible. Debe obtenerla ahora para seguir usando %1 correctamente.</translation>
    </message>
    <message id="uupdatecheck.stupdatedeletemanually">
        <source>In order to update version, please manually delete this file: %1</source>
        <translation>Para actualizar la versión, elimine manualmente este archivo: %1</translation>
    </message>
    <message id="uupdatecheck.stsysteminstall">
        <source>%1 was installed by the system's package manager, which also brings its updates. Please update it with the package manager.</source>
        <translation>%1 fue instalado por el gestor de paquetes del sistema, que también trae sus actualizaciones. Actualícelo con el gestor de paquetes.</translation>
    </message>
    <message id="uupdatecheck.stupdaternotstarted">
        <source>The update program could not be started: %1</source>
        <translation>No se pudo iniciar el programa de actualización: %1</translation>
    </message>
</context>
<context>
    <name>fConfirmUpdates</name>
    <message id="fconfirmupdates.stupdater">
        <source> Updater</source>
        <translation> Actualizador</translation>
    </message>
    <message id="fconfirmupdates.stmessage">
        <source>In order to assure the best user experience possible, %1 needs to check that you have installed the latest version. Please press on the "Next" button to proceed</source>
        <translation>Para asegurar la mejor experiencia de uso posible, %1 necesita comprobar que tiene instalada la última versión. Pulse el botón "Siguiente" para continuar</translation>
    </message>
    <message id="fconfirmupdates.chkalwaysnotify">
        <source>Always notify me before downloading updates</source>
        <translation>Avisarme siempre antes de descargar actualizaciones</translation>
    </message>
    <message id="fconfirmupdates.btnaccept">
        <source>&amp;Next</source>
        <translation>&amp;Siguiente</translation>
    </message>
</context>
<context>
    <name>fPlomoMainWindow alerts and quick task</name>
    <message id="fplomomainwindow.stsynchronizing">
        <source>Synchronizing...</source>
        <translation>Sincronizando...</translation>
    </message>
    <message id="fplomomainwindow.stsync">
        <source>Synchronization</source>
        <translation>Sincronización</translation>
    </message>
    <message id="fplomomainwindow.stlooknewtask">
        <source>Looking for new tasks. Please wait...</source>
        <translation>Buscando tareas nuevas. Por favor espere...</translation>
    </message>
    <message id="fplomomainwindow.stcompletesync">
        <source>Complete Synchronization</source>
        <translation>Sincronización Completa</translation>
    </message>
    <message id="fplomomainwindow.stdeletelocaltaskwait">
        <source>Deleting local tasks. Please wait...</source>
        <translation>Borrando las tareas locales. Por favor espere...</translation>
    </message>
    <message id="fplomomainwindow.stsometaskatention">
        <source> - Some Tasks Need Your Attention!</source>
        <translation> - ¡Algunas Tareas Necesitan Su Atención!</translation>
    </message>
    <message id="fplomomainwindow.stsometaskdelayedchngd">
        <source>Some tasks need your attention!</source>
        <translation>¡Algunas tareas necesitan su atención!</translation>
    </message>
    <message id="fplomomainwindow.stadmsign">
        <source> </source>
        <translation> </translation>
    </message>
    <message id="fplomomainwindow.stdelayedtasksone">
        <source> Delayed Task!</source>
        <translation> Tarea Retrasada!</translation>
    </message>
    <message id="fplomomainwindow.stdelayedtasks">
        <source> Delayed Tasks!</source>
        <translation> Tareas Retrasadas!</translation>
    </message>
    <message id="fplomomainwindow.stsometaskdelayedone">
        <source> Task is delayed! Take action now!</source>
        <translation> tarea está retrasada! ¡Actúe ahora!</translation>
    </message>
    <message id="fplomomainwindow.stsometaskdelayed">
        <source> Tasks are delayed! Take Action Now!</source>
        <translation> tareas están retrasadas! ¡Actúe Ahora!</translation>
    </message>
    <message id="fplomomainwindow.sttaskneedatention">
        <source>Some tasks need Your Attention!</source>
        <translation>¡Algunas tareas necesitan Su Atención!</translation>
    </message>
    <message id="fplomomainwindow.stavspace">
        <source>Attachments free space: %s</source>
        <translation>Espacio libre para adjuntos: %s</translation>
    </message>
    <message id="fplomomainwindow.sttimezone">
        <source>Time Zone:</source>
        <translation>Zona Horaria:</translation>
    </message>
    <message id="fplomomainwindow.stexmsginvaliddate">
        <source>The date selected is invalid! Asking things for past dates is not valid!</source>
        <translation>¡La fecha seleccionada no es válida! ¡No se pueden pedir cosas para fechas pasadas!</translation>
    </message>
    <message id="fplomomainwindow.lblquicktask">
        <source>Click Here to Create a Quick Task</source>
        <translation>Haga Clic Aquí para Crear una Tarea Rápida</translation>
    </message>
    <message id="fplomomainwindow.lblqtperformer">
        <source>To</source>
        <translation>Para</translation>
    </message>
    <message id="fplomomainwindow.lblqttitle">
        <source>Subject</source>
        <translation>Asunto</translation>
    </message>
    <message id="fplomomainwindow.lblqtduedate">
        <source>Due Date</source>
        <translation>Fecha Límite</translation>
    </message>
    <message id="fplomomainwindow.lblqtduetime">
        <source>Due Time</source>
        <translation>Hora Límite</translation>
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
        <translation>&amp;Asignar</translation>
    </message>
    <message id="fplomomainwindow.btncancelqt">
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>fPlomoMainWindow task lists and menus</name>
    <message id="fplomomainwindow.actnewtask">
        <source>&amp;New Task</source>
        <translation>&amp;Nueva Tarea</translation>
    </message>
    <message id="fplomomainwindow.actnewrecurrenttask">
        <source>New &amp;Recurrent Task</source>
        <translation>Nueva Tarea &amp;Recurrente</translation>
    </message>
    <message id="fplomomainwindow.actsynchronize">
        <source>&amp;Synchronize</source>
        <translation>&amp;Sincronizar</translation>
    </message>
    <message id="fplomomainwindow.acttotalsynchronize">
        <source>&amp;Total Synchronize</source>
        <translation>Sincronización &amp;Total</translation>
    </message>
    <message id="fplomomainwindow.actrecurrencemanager">
        <source>&amp;Manage Recurrences</source>
        <translation>&amp;Administrar Recurrencias</translation>
    </message>
    <message id="fplomomainwindow.actprinttasklist">
        <source>&amp;Print Task List</source>
        <translation>&amp;Imprimir Lista de Tareas</translation>
    </message>
    <message id="fplomomainwindow.actsearch">
        <source>&amp;Search...</source>
        <translation>&amp;Buscar...</translation>
    </message>
    <message id="fplomomainwindow.actviewalltasks">
        <source>View &amp;All Tasks</source>
        <translation>Ver &amp;Todas las Tareas</translation>
    </message>
    <message id="fplomomainwindow.actviewduetasks">
        <source>View Past &amp;Due Tasks</source>
        <translation>Ver Tareas &amp;Vencidas</translation>
    </message>
    <message id="fplomomainwindow.actviewtodaydue">
        <source>View &amp;Today &amp;&amp; Due Tasks</source>
        <translation>Ver Tareas de &amp;Hoy y Vencidas</translation>
    </message>
    <message id="fplomomainwindow.actviewfuturetasks">
        <source>View &amp;Future Tasks</source>
        <translation>Ver Tareas &amp;Futuras</translation>
    </message>
    <message id="fplomomainwindow.actoptions">
        <source>&amp;Options</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message id="fplomomainwindow.actlogout">
        <source>&amp;Log Out User...</source>
        <translation>C&amp;errar Sesión...</translation>
    </message>
    <message id="fplomomainwindow.actexit">
        <source>&amp;Close Application</source>
        <translation>&amp;Cerrar Aplicación</translation>
    </message>
    <message id="fplomomainwindow.actaddcoworker">
        <source>&amp;Add a Co-Worker to Your Network</source>
        <translation>&amp;Agregar un Colaborador a su Red</translation>
    </message>
    <message id="fplomomainwindow.actmanagecoworkers">
        <source>&amp;Manage Co-Workers</source>
        <translation>Ad&amp;ministrar Colaboradores</translation>
    </message>
    <message id="fplomomainwindow.actmyprofile">
        <source>&amp;My Profile</source>
        <translation>&amp;Mi Perfil</translation>
    </message>
    <message id="fplomomainwindow.actonlinereports">
        <source>On-Line &amp;Reports</source>
        <translation>&amp;Reportes En Línea</translation>
    </message>
    <message id="fplomomainwindow.actinvitecoworker">
        <source>&amp;Invite</source>
        <translation>&amp;Invitar</translation>
    </message>
    <message id="fplomomainwindow.actrunwizard">
        <source>&amp;Introduction Wizard</source>
        <translation>&amp;Asistente de Introducción</translation>
    </message>
    <message id="fplomomainwindow.actcopytaskinfo">
        <source>&amp;Copy Task Info</source>
        <translation>&amp;Copiar Información de la Tarea</translation>
    </message>
    <message id="fplomomainwindow.actcopytaskinfocomments">
        <source>Copy Task Info &amp;With Comments</source>
        <translation>Copiar Información de la Tarea con Co&amp;mentarios</translation>
    </message>
    <message id="fplomomainwindow.actkillmultipletasks">
        <source>&amp;Kill Selected Tasks</source>
        <translation>&amp;Eliminar Tareas Seleccionadas</translation>
    </message>
    <message id="fplomomainwindow.actforward">
        <source>&amp;Forward Task</source>
        <translation>&amp;Reenviar Tarea</translation>
    </message>
    <message id="fplomomainwindow.acthelptopics">
        <source>&amp;Help Topics</source>
        <translation>&amp;Temas de Ayuda</translation>
    </message>
    <message id="fplomomainwindow.actopenhelp">
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message id="fplomomainwindow.actwhatis">
        <source>&amp;What Is This Program?</source>
        <translation>¿&amp;Qué es este programa?</translation>
    </message>
    <message id="fplomomainwindow.actwhatsnew">
        <source>What's &amp;New</source>
        <translation>&amp;Novedades</translation>
    </message>
    <message id="fplomomainwindow.actcomments">
        <source>&amp;Send FeedBack</source>
        <translation>&amp;Enviar Comentarios</translation>
    </message>
    <message id="fplomomainwindow.actsearchforupdates">
        <source>Search For &amp;Updates...</source>
        <translation>&amp;Buscar actualizaciones...</translation>
    </message>
    <message id="fplomomainwindow.actabout">
        <source>&amp;About...</source>
        <translation>Acerca &amp;de...</translation>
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
        <translation>Tarea &amp;Rápida</translation>
    </message>
    <message id="fplomomainwindow.actshowhideinvitecwkr">
        <source>&amp;Invite Coworker</source>
        <translation>&amp;Invitar Colaborador</translation>
    </message>
    <message id="fplomomainwindow.mnutask">
        <source>&amp;Task</source>
        <translation>&amp;Tarea</translation>
    </message>
    <message id="fplomomainwindow.mnuview">
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message id="fplomomainwindow.mnucoworkers">
        <source>&amp;Co-Workers</source>
        <translation>&amp;Colaboradores</translation>
    </message>
    <message id="fplomomainwindow.mnuconfiguration">
        <source>C&amp;onfiguration</source>
        <translation>C&amp;onfiguración</translation>
    </message>
    <message id="fplomomainwindow.mnulanguage">
        <source>&amp;Language</source>
        <translation>&amp;Idioma</translation>
    </message>
    <message id="fplomomainwindow.mnuhelp">
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message id="fplomomainwindow.mnulistview">
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message id="fplomomainwindow.lvmytasks.hint">
        <source>These tasks need immediate action. A task in bold means that it suffered a change of status, or a new comment/attachment was added.</source>
        <translation>Estas tareas necesitan acción inmediata. Una tarea en negrita significa que cambió de estado o que se agregó un nuevo comentario o adjunto.</translation>
    </message>
    <message id="fplomomainwindow.stna">
        <source>NA</source>
        <translation>ND</translation>
    </message>
    <message id="fplomomainwindow.stoffline">
        <source>( OffLine )</source>
        <translation>( Fuera de Línea )</translation>
    </message>
    <message id="fplomomainwindow.stmytaskstitle">
        <source> Tasks That Require My Action</source>
        <translation> Tareas Que Requieren Mi Acción</translation>
    </message>
    <message id="fplomomainwindow.stotherstaskstitle">
        <source> Tasks That Require Other Peoples' Action</source>
        <translation> Tareas Que Requieren la Acción de Otras Personas</translation>
    </message>
    <message id="fplomomainwindow.staskkilltasks">
        <source>Do you really want to kill the selected tasks?</source>
        <translation>¿Realmente desea eliminar las tareas seleccionadas?</translation>
    </message>
    <message id="fplomomainwindow.stwriteemailadd">
        <source>write e-mail address</source>
        <translation>escriba la dirección de correo</translation>
    </message>
    <message id="fplomomainwindow.stcolid">
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message id="fplomomainwindow.stcolstatus">
        <source>Task Status</source>
        <translation>Estado de la Tarea</translation>
    </message>
    <message id="fplomomainwindow.stcolduedate">
        <source>Due Date</source>
        <translation>Fecha de Vencimiento</translation>
    </message>
    <message id="fplomomainwindow.stcoltimeleft">
        <source>Time Left</source>
        <translation>Tiempo Restante</translation>
    </message>
    <message id="fplomomainwindow.stcolfrom">
        <source>From</source>
        <translation>De</translation>
    </message>
    <message id="fplomomainwindow.stcolto">
        <source>To</source>
        <translation>Para</translation>
    </message>
    <message id="fplomomainwindow.stcolsubject">
        <source>Task Subject</source>
        <translation>Asunto de la Tarea</translation>
    </message>
    <message id="fplomomainwindow.stduedateformat">
        <source>d MMM yyyy</source>
        <translation>d MMM yyyy</translation>
    </message>
    <message id="fplomomainwindow.ststatusended">
        <source>Ended</source>
        <translation>Finalizada</translation>
    </message>
    <message id="dtmappdata.stlate">
        <source>late</source>
        <translation>tarde</translation>
    </message>
    <message id="dtmappdata.stminute">
        <source>minute</source>
        <translation>minuto</translation>
    </message>
    <message id="dtmappdata.stminutes">
        <source>minutes</source>
        <translation>minutos</translation>
    </message>
    <message id="dtmappdata.sthour">
        <source>hour</source>
        <translation>hora</translation>
    </message>
    <message id="dtmappdata.sthours">
        <source>hours</source>
        <translation>horas</translation>
    </message>
    <message id="dtmappdata.stdays">
        <source>days</source>
        <translation>días</translation>
    </message>
    <message id="dtmappdata.stmonth">
        <source>month</source>
        <translation>mes</translation>
    </message>
    <message id="dtmappdata.stmonths">
        <source>months</source>
        <translation>meses</translation>
    </message>
    <message id="fplomomainwindow.strefusednotice">
        <source>%1 change(s) refused by the service</source>
        <translation>%1 cambio(s) rechazado(s) por el servicio</translation>
    </message>
</context>
<context>
    <name>SessionController</name>
    <message id="sessioncontroller.stsearchingupdates">
        <source>Searching for application updates. Please wait..</source>
        <translation>Buscando actualizaciones de la aplicación. Por favor espere..</translation>
    </message>
    <message id="sessioncontroller.stlogin">
        <source>Log In</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message id="sessioncontroller.stsevererror">
        <source>Server Error</source>
        <translation>Error del servidor</translation>
    </message>
    <message id="sessioncontroller.stpassword">
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message id="sessioncontroller.stinvalidmailpwd">
        <source>Invalid E-Mail or Password</source>
        <translation>Correo electrónico o contraseña no válidos</translation>
    </message>
    <message id="sessioncontroller.stpleasetryagain">
        <source>Please try again!</source>
        <translation>¡Por favor, inténtelo de nuevo!</translation>
    </message>
    <message id="sessioncontroller.stloginsrvrwait">
        <source>Login Into Server. Please wait...</source>
        <translation>Iniciando sesión en el servidor. Por favor espere...</translation>
    </message>
    <message id="sessioncontroller.stconfirm">
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message id="sessioncontroller.stlogout">
        <source>Log Out</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message id="sessioncontroller.staskclosesession">
        <source>Close Your Session?</source>
        <translation>¿Cerrar su sesión?</translation>
    </message>
    <message id="sessioncontroller.stendingsession">
        <source>Ending Session</source>
        <translation>Cerrando sesión</translation>
    </message>
    <message id="sessioncontroller.stloggingout">
        <source>Logging Out user. Please wait...</source>
        <translation>Cerrando la sesión del usuario. Por favor espere...</translation>
    </message>
    <message id="sessioncontroller.sttoomanysignins">
        <source>Too many sign-in attempts; try again in %1 seconds</source>
        <translation>Demasiados intentos de inicio de sesión; inténtelo de nuevo dentro de %1 segundos</translation>
    </message>
    <message id="sessioncontroller.sttoomanysignins1">
        <source>Too many sign-in attempts; try again in 1 second</source>
        <translation>Demasiados intentos de inicio de sesión; inténtelo de nuevo dentro de 1 segundo</translation>
    </message>
    <message id="sessioncontroller.stsigninpaused">
        <source>Sign-In Paused</source>
        <translation>Inicio de sesión en pausa</translation>
    </message>
</context>
<context>
    <name>fPassword</name>
    <message id="fpassword.stlogintoapp">
        <source>Login To </source>
        <translation>Iniciar sesión en </translation>
    </message>
    <message id="fpassword.lblemail">
        <source>E-Mail:</source>
        <translation>Correo electrónico:</translation>
    </message>
    <message id="fpassword.lblpassword">
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
    <message id="fpassword.chkloginautomatically">
        <source>Log this user on automatically</source>
        <translation>Iniciar sesión con este usuario automáticamente</translation>
    </message>
    <message id="fpassword.lblforgotpassword">
        <source>Forget Your Password?</source>
        <translation>¿Olvidó su contraseña?</translation>
    </message>
    <message id="fpassword.actaccept">
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message id="fpassword.btncancel">
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message id="fpassword.btncancel.hint">
        <source>Close the application</source>
        <translation>Cerrar la aplicación</translation>
    </message>
    <message id="fpassword.actnewuser">
        <source>&amp;New User</source>
        <translation>&amp;Nuevo usuario</translation>
    </message>
</context>
<context>
    <name>fRefusedRows</name>
    <message id="frefusedrows.stcaption">
        <source>Changes the service refused</source>
        <translation>Cambios rechazados por el servicio</translation>
    </message>
    <message id="frefusedrows.stintro">
        <source>The service did not accept these changes. They stay here, unsent, until you discard them or send them again; everything else keeps synchronizing.</source>
        <translation>El servicio no aceptó estos cambios. Quedan aquí, sin enviar, hasta que los descarte o los envíe de nuevo; todo lo demás se sigue sincronizando.</translation>
    </message>
    <message id="frefusedrows.stcolchange">
        <source>Change</source>
        <translation>Cambio</translation>
    </message>
    <message id="frefusedrows.stcoltask">
        <source>Task</source>
        <translation>Tarea</translation>
    </message>
    <message id="frefusedrows.stcolreason">
        <source>Reason</source>
        <translation>Motivo</translation>
    </message>
    <message id="frefusedrows.sttext">
        <source>Your text (edit it before sending again):</source>
        <translation>Su texto (edítelo antes de enviarlo de nuevo):</translation>
    </message>
    <message id="frefusedrows.stdiscard">
        <source>Discard Change</source>
        <translation>Descartar cambio</translation>
    </message>
    <message id="frefusedrows.stsendagain">
        <source>Send Again</source>
        <translation>Enviar de nuevo</translation>
    </message>
    <message id="frefusedrows.stclose">
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message id="frefusedrows.stkindnewtask">
        <source>New task</source>
        <translation>Tarea nueva</translation>
    </message>
    <message id="frefusedrows.stkindtaskchange">
        <source>Task change</source>
        <translation>Cambio de tarea</translation>
    </message>
    <message id="frefusedrows.stkindkill">
        <source>Deletion</source>
        <translation>Eliminación</translation>
    </message>
    <message id="frefusedrows.stkindnote">
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message id="frefusedrows.stkindproposal">
        <source>Time proposal</source>
        <translation>Propuesta de tiempo</translation>
    </message>
    <message id="frefusedrows.stkindattachment">
        <source>Attachment</source>
        <translation>Adjunto</translation>
    </message>
    <message id="frefusedrows.stkindnewrecurrence">
        <source>New recurrence</source>
        <translation>Recurrencia nueva</translation>
    </message>
    <message id="frefusedrows.stkindrecurrencechange">
        <source>Recurrence change</source>
        <translation>Cambio de recurrencia</translation>
    </message>
</context>
<context>
    <name>fEditTask</name>
    <message id="fedittask.stdwnldngfile">
        <source>Downloading File...</source>
        <translation>Descargando archivo...</translation>
    </message>
    <message id="fedittask.strcvngatch">
        <source>Receiving Attachment</source>
        <translation>Recibiendo archivo adjunto</translation>
    </message>
</context>
<context>
    <name>fRecurrentTask</name>
    <message id="frecurrenttask.caption">
        <source>Recurrent Task</source>
        <translation>Tarea recurrente</translation>
    </message>
    <message id="frecurrenttask.stnewrecurrenttask">
        <source>Add a New Recurrent Task</source>
        <translation>Agregar una nueva tarea recurrente</translation>
    </message>
    <message id="frecurrenttask.steditrecurrenttask">
        <source>Edit Recurrent Task</source>
        <translation>Editar tarea recurrente</translation>
    </message>
    <message id="frecurrenttask.grptask">
        <source>Task information</source>
        <translation>Información de la tarea</translation>
    </message>
    <message id="frecurrenttask.lblperformer">
        <source>To</source>
        <translation>Para</translation>
    </message>
    <message id="frecurrenttask.lbltittle">
        <source>Subject</source>
        <translation>Asunto</translation>
    </message>
    <message id="frecurrenttask.lblbody">
        <source>Body</source>
        <translation>Cuerpo</translation>
    </message>
    <message id="frecurrenttask.lblduetime">
        <source>Due time</source>
        <translation>Hora de vencimiento</translation>
    </message>
    <message id="frecurrenttask.lblestimate">
        <source>Estimate (hours, minutes)</source>
        <translation>Estimado (horas, minutos)</translation>
    </message>
    <message id="frecurrenttask.grprecurrence">
        <source>Recurrence</source>
        <translation>Recurrencia</translation>
    </message>
    <message id="frecurrenttask.rbdaily">
        <source>Daily</source>
        <translation>Diaria</translation>
    </message>
    <message id="frecurrenttask.rbweekly">
        <source>Weekly</source>
        <translation>Semanal</translation>
    </message>
    <message id="frecurrenttask.rbmonthly">
        <source>Monthly</source>
        <translation>Mensual</translation>
    </message>
    <message id="frecurrenttask.rbannually">
        <source>Annually</source>
        <translation>Anual</translation>
    </message>
    <message id="frecurrenttask.rbdailya">
        <source>Repeat each</source>
        <translation>Repetir cada</translation>
    </message>
    <message id="frecurrenttask.lbldailydays">
        <source>days</source>
        <translation>días</translation>
    </message>
    <message id="frecurrenttask.rbdailyb">
        <source>Every working day</source>
        <translation>Cada día laborable</translation>
    </message>
    <message id="frecurrenttask.lblweeklyeach">
        <source>Every</source>
        <translation>Cada</translation>
    </message>
    <message id="frecurrenttask.lblweeklyweeks">
        <source>weeks on</source>
        <translation>semanas el</translation>
    </message>
    <message id="frecurrenttask.lblweeklyhint">
        <source>Ctrl + Click to select more than one</source>
        <translation>Ctrl + clic para seleccionar más de uno</translation>
    </message>
    <message id="frecurrenttask.rbmonthlya">
        <source>Day</source>
        <translation>Día</translation>
    </message>
    <message id="frecurrenttask.lblmonthlyaof">
        <source>of every</source>
        <translation>de cada</translation>
    </message>
    <message id="frecurrenttask.lblmonthlyamonths">
        <source>month(s)</source>
        <translation>mes(es)</translation>
    </message>
    <message id="frecurrenttask.rbmonthlyb">
        <source>The</source>
        <translation>El</translation>
    </message>
    <message id="frecurrenttask.lblmonthlybof">
        <source>of every</source>
        <translation>de cada</translation>
    </message>
    <message id="frecurrenttask.lblmonthlybmonths">
        <source>month(s)</source>
        <translation>mes(es)</translation>
    </message>
    <message id="frecurrenttask.rbanuallya">
        <source>Every</source>
        <translation>Cada</translation>
    </message>
    <message id="frecurrenttask.lblanuallyaonday">
        <source>on day</source>
        <translation>el día</translation>
    </message>
    <message id="frecurrenttask.rbanuallyb">
        <source>Every</source>
        <translation>Cada</translation>
    </message>
    <message id="frecurrenttask.lblanuallybof">
        <source>of</source>
        <translation>de</translation>
    </message>
    <message id="frecurrenttask.grprange">
        <source>Start and end</source>
        <translation>Inicio y fin</translation>
    </message>
    <message id="frecurrenttask.lblrepstartat">
        <source>Starting</source>
        <translation>Comenzando</translation>
    </message>
    <message id="frecurrenttask.rbrepneverends">
        <source>Never ends</source>
        <translation>Nunca termina</translation>
    </message>
    <message id="frecurrenttask.rbrependafter">
        <source>After</source>
        <translation>Después de</translation>
    </message>
    <message id="frecurrenttask.lblrepetitions">
        <source>repetitions</source>
        <translation>repeticiones</translation>
    </message>
    <message id="frecurrenttask.rbrepexactdate">
        <source>Exact date</source>
        <translation>Fecha exacta</translation>
    </message>
    <message id="frecurrenttask.lbldaysbeforea">
        <source>Deposit the task</source>
        <translation>Depositar la tarea</translation>
    </message>
    <message id="frecurrenttask.lbldaysbeforeb">
        <source>days before Due Date</source>
        <translation>días antes del vencimiento</translation>
    </message>
    <message id="frecurrenttask.lblnextdates">
        <source>Next tasks due:</source>
        <translation>Próximas tareas:</translation>
    </message>
    <message id="frecurrenttask.stnonextdates">
        <source>No task will be created with these settings.</source>
        <translation>Con esta configuración no se creará ninguna tarea.</translation>
    </message>
    <message id="frecurrenttask.grpresult">
        <source>Result and notification</source>
        <translation>Resultado y notificación</translation>
    </message>
    <message id="frecurrenttask.lblresult">
        <source>Result</source>
        <translation>Resultado</translation>
    </message>
    <message id="frecurrenttask.lblaction">
        <source>Notify</source>
        <translation>Notificar</translation>
    </message>
    <message id="frecurrenttask.lblnotifymethod">
        <source>Method</source>
        <translation>Método</translation>
    </message>
    <message id="frecurrenttask.lblemail">
        <source>E-mail</source>
        <translation>Correo electrónico</translation>
    </message>
    <message id="frecurrenttask.cbxresult.items">
        <source>Don't Ask For a Result
Integer (Ex. 1)
Decimal (Ex. 1.5)
Free Text
File Attachment</source>
        <translation>No pedir un resultado
Entero (Ej. 1)
Decimal (Ej. 1.5)
Texto libre
Archivo adjunto</translation>
    </message>
    <message id="frecurrenttask.cbxaction.items">
        <source>Do Not Notify
Notify When Task Is Completed
Notify If Task Is Not Completed On Time
Notify In Both Cases</source>
        <translation>No notificar
Notificar cuando la tarea esté terminada
Notificar si la tarea no se termina a tiempo
Notificar en ambos casos</translation>
    </message>
    <message id="frecurrenttask.cbxnotifymethod.items">
        <source>As a Task
As an E-mail</source>
        <translation>Como tarea
Como correo electrónico</translation>
    </message>
    <message id="frecurrenttask.actsavenew">
        <source>&amp;Save New</source>
        <translation>&amp;Guardar nueva</translation>
    </message>
    <message id="frecurrenttask.actupdate">
        <source>&amp;Update</source>
        <translation>&amp;Actualizar</translation>
    </message>
    <message id="frecurrenttask.btnclose">
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message id="frecurrenttask.sterrormsg_startdate">
        <source>Start date must be in the present or future.</source>
        <translation>La fecha de inicio debe ser hoy o posterior.</translation>
    </message>
    <message id="frecurrenttask.sterrormsg_enddate">
        <source>End date must be ahead of the start date.</source>
        <translation>La fecha final debe ser posterior a la fecha de inicio.</translation>
    </message>
    <message id="frecurrenttask.stnotvalidemail">
        <source>Invalid E-mail. Please verify</source>
        <translation>Correo electrónico no válido. Por favor verifique</translation>
    </message>
    <message id="frecurrenttask.stchngrecurr">
        <source>Change Recurrence</source>
        <translation>Cambiar recurrencia</translation>
    </message>
    <message id="frecurrenttask.stmodrecurrsettings">
        <source>You have modified Recurrence settings, </source>
        <translation>Ha modificado la configuración de la recurrencia, </translation>
    </message>
    <message id="frecurrenttask.stnow">
        <source>now </source>
        <translation>ahora </translation>
    </message>
    <message id="frecurrenttask.stcalculaterep">
        <source>will calculate the repetition </source>
        <translation>calculará la repetición </translation>
    </message>
    <message id="frecurrenttask.ststartingdate">
        <source>starting off of the following date: </source>
        <translation>a partir de la siguiente fecha: </translation>
    </message>
    <message id="frecurrenttask.stcancelchngtask">
        <source>Do you want to cancel changes to this task?</source>
        <translation>¿Desea cancelar los cambios de esta tarea?</translation>
    </message>
    <message id="frecurrenttask.stpleaseconfirm">
        <source>Please confirm</source>
        <translation>Por favor confirme</translation>
    </message>
    <message id="frecurrenttask.steach">
        <source>Each </source>
        <translation>Cada </translation>
    </message>
    <message id="frecurrenttask.stdays">
        <source> days</source>
        <translation> días</translation>
    </message>
    <message id="frecurrenttask.stevryworkday">
        <source>Every working day</source>
        <translation>Cada día laborable</translation>
    </message>
    <message id="frecurrenttask.stweekson">
        <source> weeks on: </source>
        <translation> semanas el: </translation>
    </message>
    <message id="frecurrenttask.stofevry">
        <source> of every </source>
        <translation> de cada </translation>
    </message>
    <message id="frecurrenttask.stmonth_s">
        <source> month(s)</source>
        <translation> mes(es)</translation>
    </message>
    <message id="frecurrenttask.stthe">
        <source>The </source>
        <translation>El </translation>
    </message>
    <message id="frecurrenttask.stevry">
        <source>Every </source>
        <translation>Cada </translation>
    </message>
    <message id="frecurrenttask.stonday">
        <source> on day </source>
        <translation> el día </translation>
    </message>
    <message id="frecurrenttask.stof">
        <source> of </source>
        <translation> de </translation>
    </message>
    <message id="frecurrenttask.stlastday">
        <source>Last</source>
        <translation>Último</translation>
    </message>
    <message id="frecurrenttask.stweekdaynames">
        <source>Monday
Tuesday
Wednesday
Thursday
Friday
Saturday
Sunday</source>
        <translation>Lunes
Martes
Miércoles
Jueves
Viernes
Sábado
Domingo</translation>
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
        <translation>Enero
Febrero
Marzo
Abril
Mayo
Junio
Julio
Agosto
Septiembre
Octubre
Noviembre
Diciembre</translation>
    </message>
    <message id="frecurrenttask.stcardinals">
        <source>First
Second
Third
Fourth
Last</source>
        <translation>Primer
Segundo
Tercer
Cuarto
Último</translation>
    </message>
</context>
<context>
    <name>fRecurrencesManager</name>
    <message id="frecurrencesmanager.caption">
        <source>Recurrent Tasks Management</source>
        <translation>Administración de tareas recurrentes</translation>
    </message>
    <message id="frecurrencesmanager.lblheader">
        <source>Recurrent Tasks Management</source>
        <translation>Administración de tareas recurrentes</translation>
    </message>
    <message id="frecurrencesmanager.lvtasks.hint">
        <source>List of recurrent tasks, you can edit changes or delete any of them.</source>
        <translation>Lista de tareas recurrentes; puede editar o eliminar cualquiera de ellas.</translation>
    </message>
    <message id="frecurrencesmanager.stcolid">
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message id="frecurrencesmanager.stcolto">
        <source>To</source>
        <translation>Para</translation>
    </message>
    <message id="frecurrencesmanager.stcolsubject">
        <source>Task Subject</source>
        <translation>Asunto de la tarea</translation>
    </message>
    <message id="frecurrencesmanager.stcolrecurrence">
        <source>Recurrence</source>
        <translation>Recurrencia</translation>
    </message>
    <message id="frecurrencesmanager.stcolnext">
        <source>Next Task</source>
        <translation>Próxima tarea</translation>
    </message>
    <message id="frecurrencesmanager.stna">
        <source>NA</source>
        <translation>ND</translation>
    </message>
    <message id="frecurrencesmanager.actnew">
        <source>&amp;New</source>
        <translation>&amp;Nueva</translation>
    </message>
    <message id="frecurrencesmanager.actedit">
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message id="frecurrencesmanager.actdelete">
        <source>&amp;Delete</source>
        <translation>&amp;Eliminar</translation>
    </message>
    <message id="frecurrencesmanager.btnclose">
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message id="frecurrencesmanager.stmsgdeleterecurrences">
        <source>Are you sure you want to delete this recurrence?</source>
        <translation>¿Está seguro de que desea eliminar esta recurrencia?</translation>
    </message>
    <message id="frecurrencesmanager.stpleaseconfirm">
        <source>Please confirm</source>
        <translation>Por favor confirme</translation>
    </message>
</context>
<context>
    <name>Coworkers</name>
    <message id="coworkers.ststatusyouareblocked">
        <source>You are blocked</source>
        <translation>Usted está bloqueado</translation>
    </message>
    <message id="coworkers.ststatuscoworkerisblocked">
        <source>Coworker Is Blocked</source>
        <translation>El colaborador está bloqueado</translation>
    </message>
    <message id="coworkers.ststatusbothblocked">
        <source>Both Blocked</source>
        <translation>Ambos bloqueados</translation>
    </message>
    <message id="coworkers.ststatusactive">
        <source>Active</source>
        <translation>Activo</translation>
    </message>
    <message id="coworkers.stcwkactive">
        <source>Has added you as his/her Co-Worker</source>
        <translation>Lo ha agregado como su colaborador</translation>
    </message>
    <message id="coworkers.stcwkunlock">
        <source>Has Unblocked You</source>
        <translation>Lo ha desbloqueado</translation>
    </message>
    <message id="coworkers.stcwkadd">
        <source>Has Added You</source>
        <translation>Lo ha agregado</translation>
    </message>
    <message id="coworkers.stcwkblocked">
        <source>Has Blocked You</source>
        <translation>Lo ha bloqueado</translation>
    </message>
    <message id="coworkers.stcwkdelete">
        <source>Has Deleted You</source>
        <translation>Lo ha eliminado</translation>
    </message>
    <message id="coworkers.stcwkbanned">
        <source>Has Banned You</source>
        <translation>Lo ha vetado</translation>
    </message>
</context>
<context>
    <name>fManageCoworkers</name>
    <message id="fmanagecoworkers.caption">
        <source>Manage Co-Workers</source>
        <translation>Administrar colaboradores</translation>
    </message>
    <message id="fmanagecoworkers.colemail">
        <source>Email</source>
        <translation>Correo</translation>
    </message>
    <message id="fmanagecoworkers.colname">
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message id="fmanagecoworkers.colinitials">
        <source>Initials</source>
        <translation>Iniciales</translation>
    </message>
    <message id="fmanagecoworkers.colstatus">
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message id="fmanagecoworkers.actadd">
        <source>&amp;Add</source>
        <translation>&amp;Agregar</translation>
    </message>
    <message id="fmanagecoworkers.actdelete">
        <source>&amp;Delete</source>
        <translation>&amp;Eliminar</translation>
    </message>
    <message id="fmanagecoworkers.actblock">
        <source>&amp;Block</source>
        <translation>&amp;Bloquear</translation>
    </message>
    <message id="fmanagecoworkers.actunblock">
        <source>&amp;Un-Block</source>
        <translation>&amp;Desbloquear</translation>
    </message>
    <message id="fmanagecoworkers.actviewprofile">
        <source>&amp;View Profile</source>
        <translation>&amp;Ver perfil</translation>
    </message>
    <message id="fmanagecoworkers.actclose">
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message id="fmanagecoworkers.stmanagecoworker">
        <source>Manage Co-Workers</source>
        <translation>Administrar colaboradores</translation>
    </message>
    <message id="fmanagecoworkers.stgetcoworkersinfo">
        <source>Getting Co-Worker info...</source>
        <translation>Obteniendo información de colaboradores...</translation>
    </message>
    <message id="fmanagecoworkers.stapplychanges">
        <source>Applying changes...</source>
        <translation>Aplicando cambios...</translation>
    </message>
    <message id="fmanagecoworkers.stserverisoffline">
        <source>This module only works if your internet connection works correctly. Please verify it and synchronize again.</source>
        <translation>Este módulo sólo funciona si su conexión a internet funciona correctamente. Por favor verifíquela y sincronice de nuevo.</translation>
    </message>
    <message id="fmanagecoworkers.stconnectionerror">
        <source>Connection error</source>
        <translation>Error de conexión</translation>
    </message>
    <message id="fmanagecoworkers.stdeleteusertitle">
        <source> - Delete Co-Worker</source>
        <translation> - Eliminar colaborador</translation>
    </message>
    <message id="fmanagecoworkers.stdeleteuser">
        <source>Are you sure you want to delete this user?</source>
        <translation>¿Está seguro de que desea eliminar a este usuario?</translation>
    </message>
    <message id="fmanagecoworkers.stbanuser">
        <source>If you delete this user, you will remove him/her from your co-workers list. This does not prevent that this person adds you again.</source>
        <translation>Si elimina a este usuario, lo quitará de su lista de colaboradores. Esto no impide que esta persona lo vuelva a agregar.</translation>
    </message>
</context>
<context>
    <name>fCoworkerListChanges</name>
    <message id="fcoworkerlistchanges.caption">
        <source>Co-Worker List Changes</source>
        <translation>Cambios en la lista de colaboradores</translation>
    </message>
    <message id="fcoworkerlistchanges.colemail">
        <source>Email</source>
        <translation>Correo</translation>
    </message>
    <message id="fcoworkerlistchanges.colname">
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message id="fcoworkerlistchanges.colaction">
        <source>Action</source>
        <translation>Acción</translation>
    </message>
    <message id="fcoworkerlistchanges.actresetchangues">
        <source>&amp;Ok</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message id="fcoworkerlistchanges.actshowprofile">
        <source>&amp;View Profile</source>
        <translation>&amp;Ver perfil</translation>
    </message>
</context>
<context>
    <name>fAddCoworker</name>
    <message id="faddcoworker.caption">
        <source>- Expand Your Network Of Co-Workers</source>
        <translation>- Amplíe su red de colaboradores</translation>
    </message>
    <message id="faddcoworker.lblstep1title">
        <source>Who do you want to add?</source>
        <translation>¿A quién desea agregar?</translation>
    </message>
    <message id="faddcoworker.lblstep1exp">
        <source>Type one or more e-mail addresses, separated by commas or semicolons.</source>
        <translation>Escriba una o más direcciones de correo, separadas por comas o punto y coma.</translation>
    </message>
    <message id="faddcoworker.btnimport">
        <source>Address Book...</source>
        <translation>Libreta de direcciones...</translation>
    </message>
    <message id="faddcoworker.btnadvsearch">
        <source>Directory Search</source>
        <translation>Búsqueda en el directorio</translation>
    </message>
    <message id="faddcoworker.lblstep4title">
        <source>People without an account need basic information</source>
        <translation>Las personas sin cuenta necesitan información básica</translation>
    </message>
    <message id="faddcoworker.lblfirstname">
        <source>First Name</source>
        <translation>Nombre</translation>
    </message>
    <message id="faddcoworker.lbllastname">
        <source>Last Name</source>
        <translation>Apellido</translation>
    </message>
    <message id="faddcoworker.lblinitials">
        <source>Initials</source>
        <translation>Iniciales</translation>
    </message>
    <message id="faddcoworker.colemail">
        <source>E-mail</source>
        <translation>Correo electrónico</translation>
    </message>
    <message id="faddcoworker.colfirstname">
        <source>First Name</source>
        <translation>Nombre</translation>
    </message>
    <message id="faddcoworker.collastname">
        <source>Last Name</source>
        <translation>Apellido</translation>
    </message>
    <message id="faddcoworker.colinitials">
        <source>Initials</source>
        <translation>Iniciales</translation>
    </message>
    <message id="faddcoworker.btnupdateaccountdata">
        <source>Update</source>
        <translation>Actualizar</translation>
    </message>
    <message id="faddcoworker.lblstep5title">
        <source>Introduce yourself in the invitation</source>
        <translation>Preséntese en la invitación</translation>
    </message>
    <message id="faddcoworker.btnpreview">
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
    <message id="faddcoworker.lblstep6title">
        <source>Ready to go</source>
        <translation>Listo</translation>
    </message>
    <message id="faddcoworker.lbldone">
        <source>Done</source>
        <translation>Terminado</translation>
    </message>
    <message id="faddcoworker.btnback">
        <source>&lt;&lt; Back</source>
        <translation>&lt;&lt; Atrás</translation>
    </message>
    <message id="faddcoworker.btncancel">
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message id="faddcoworker.actstep1">
        <source>Continue &gt;&gt;</source>
        <translation>Continuar &gt;&gt;</translation>
    </message>
    <message id="faddcoworker.actstep2">
        <source>Continue &gt;&gt;</source>
        <translation>Continuar &gt;&gt;</translation>
    </message>
    <message id="faddcoworker.actstep4">
        <source>Continue &gt;&gt;</source>
        <translation>Continuar &gt;&gt;</translation>
    </message>
    <message id="faddcoworker.actstep5">
        <source>Continue &gt;&gt;</source>
        <translation>Continuar &gt;&gt;</translation>
    </message>
    <message id="faddcoworker.actstep6">
        <source>Execute &gt;&gt;</source>
        <translation>Ejecutar &gt;&gt;</translation>
    </message>
    <message id="faddcoworker.actfinish">
        <source>Finish</source>
        <translation>Finalizar</translation>
    </message>
    <message id="faddcoworker.stinvalidemail">
        <source>The address %1 is not valid! Please correct it and try again.</source>
        <translation>¡La dirección %1 no es válida! Por favor corríjala e intente de nuevo.</translation>
    </message>
    <message id="faddcoworker.stgpalreadycoworkers">
        <source>Already in your Co-Workers Network</source>
        <translation>Ya están en su red de colaboradores</translation>
    </message>
    <message id="faddcoworker.stgpexistentaccounts">
        <source>Not in your Network but they have an account</source>
        <translation>No están en su red pero tienen cuenta</translation>
    </message>
    <message id="faddcoworker.stgpnewaccounts">
        <source>New accounts will be created</source>
        <translation>Se crearán cuentas nuevas</translation>
    </message>
    <message id="faddcoworker.sttitnobodytoadd">
        <source>Nobody can be added!</source>
        <translation>¡No se puede agregar a nadie!</translation>
    </message>
    <message id="faddcoworker.stexpalreadyyourcowo">
        <source>The addresses entered are already included in your Co-Workers Network. Please verify and try again.</source>
        <translation>Las direcciones ingresadas ya están en su red de colaboradores. Por favor verifique e intente de nuevo.</translation>
    </message>
    <message id="faddcoworker.sttitconfirmselection">
        <source>Confirm your selection</source>
        <translation>Confirme su selección</translation>
    </message>
    <message id="faddcoworker.stexpjustnewaccounts">
        <source>The E-mail addresses listed below are all new. Click "Continue" to create an account for each address.</source>
        <translation>Todas las direcciones de abajo son nuevas. Haga clic en "Continuar" para crear una cuenta para cada una.</translation>
    </message>
    <message id="faddcoworker.stexpmixofaccounts">
        <source>Some of the accounts already exist in your Co-Workers' Network. Please confirm which accounts should be integrated.</source>
        <translation>Algunas de las cuentas ya existen en su red de colaboradores. Por favor confirme qué cuentas deben integrarse.</translation>
    </message>
    <message id="faddcoworker.stsinowselected">
        <source>%1 needs basic information</source>
        <translation>%1 necesita información básica</translation>
    </message>
    <message id="faddcoworker.stsampleintroduction">
        <source>Hello,

I use %1 to send and follow up tasks with my co-workers, and I would like to work with you there too. An account has already been prepared for you.

Best regards,</source>
        <translation>Hola:

Uso %1 para enviar tareas a mis colaboradores y darles seguimiento, y me gustaría trabajar también contigo allí. Ya se ha preparado una cuenta para ti.

Saludos,</translation>
    </message>
    <message id="faddcoworker.stresaddexistent">
        <source>• %1 existing accounts will be added to your Co-Workers' Network</source>
        <translation>• %1 cuentas existentes serán agregadas a su red de colaboradores</translation>
    </message>
    <message id="faddcoworker.stresnewaccounts">
        <source>• %1 new accounts will be created, invited and added to your Co-Workers' Network</source>
        <translation>• Se crearán %1 cuentas nuevas, se invitarán y se agregarán a su red de colaboradores</translation>
    </message>
    <message id="faddcoworker.staddingcoworker">
        <source>The account %1 is being added to your Co-Workers Network.</source>
        <translation>La cuenta %1 está siendo agregada a su red de colaboradores.</translation>
    </message>
    <message id="faddcoworker.stcreatingaccount">
        <source>An account for %1 is being created and added to your Co-Workers Network.</source>
        <translation>Se está creando una cuenta para %1 y agregándola a su red de colaboradores.</translation>
    </message>
    <message id="faddcoworker.staddedascoworker">
        <source>• %1 has been added successfully.</source>
        <translation>• %1 ha sido agregado correctamente.</translation>
    </message>
    <message id="faddcoworker.stbanned_msg">
        <source>%1 has blocked you, only he can reactivate the Co-Worker relation.</source>
        <translation>%1 lo ha bloqueado; sólo él puede reactivar la relación.</translation>
    </message>
    <message id="faddcoworker.sterroraddingcoworker">
        <source>The account %1 can not be added to your Co-Workers Network.</source>
        <translation>La cuenta %1 no puede ser agregada a su red de colaboradores.</translation>
    </message>
    <message id="faddcoworker.stinvitationsubject">
        <source>%1 invites you to work together in %2</source>
        <translation>%1 te invita a trabajar juntos en %2</translation>
    </message>
    <message id="faddcoworker.stresaddexistent1">
        <source>• 1 existing account will be added to your Co-Workers' Network</source>
        <translation>• 1 cuenta existente será agregada a su red de colaboradores</translation>
    </message>
    <message id="faddcoworker.stresnewaccount1">
        <source>• 1 new account will be created, invited and added to your Co-Workers' Network</source>
        <translation>• Se creará 1 cuenta nueva, se invitará y se agregará a su red de colaboradores</translation>
    </message>
</context>
<context>
    <name>fAdvSearch</name>
    <message id="fadvsearch.caption">
        <source>Advanced Search</source>
        <translation>Búsqueda avanzada</translation>
    </message>
    <message id="fadvsearch.gbcriteria">
        <source>Criteria</source>
        <translation>Criterios</translation>
    </message>
    <message id="fadvsearch.lblfirstname">
        <source>First Name</source>
        <translation>Nombre</translation>
    </message>
    <message id="fadvsearch.lbllastname">
        <source>Last Name</source>
        <translation>Apellido</translation>
    </message>
    <message id="fadvsearch.lblcompany">
        <source>Company</source>
        <translation>Empresa</translation>
    </message>
    <message id="fadvsearch.lblcity">
        <source>City</source>
        <translation>Ciudad</translation>
    </message>
    <message id="fadvsearch.lblcountry">
        <source>Country</source>
        <translation>País</translation>
    </message>
    <message id="fadvsearch.lblweb">
        <source>Web Page</source>
        <translation>Página web</translation>
    </message>
    <message id="fadvsearch.colemail">
        <source>Email</source>
        <translation>Correo</translation>
    </message>
    <message id="fadvsearch.colfirstname">
        <source>First Name</source>
        <translation>Nombre</translation>
    </message>
    <message id="fadvsearch.collastname">
        <source>Last Name</source>
        <translation>Apellido</translation>
    </message>
    <message id="fadvsearch.colcompany">
        <source>Company</source>
        <translation>Empresa</translation>
    </message>
    <message id="fadvsearch.colcountry">
        <source>Country</source>
        <translation>País</translation>
    </message>
    <message id="fadvsearch.actsearch">
        <source>&amp;Search</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message id="fadvsearch.actselect">
        <source>Select</source>
        <translation>Seleccionar</translation>
    </message>
    <message id="fadvsearch.actclear">
        <source>C&amp;lear</source>
        <translation>&amp;Limpiar</translation>
    </message>
    <message id="fadvsearch.actclose">
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message id="fadvsearch.btnclear">
        <source>C&amp;lear</source>
        <translation>&amp;Limpiar</translation>
    </message>
    <message id="fadvsearch.btnclose">
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message id="fadvsearch.stsearching">
        <source>Searching...</source>
        <translation>Buscando...</translation>
    </message>
    <message id="fadvsearch.stmsg_lookingforusers">
        <source>Looking for users. Please wait...</source>
        <translation>Buscando usuarios. Por favor espere...</translation>
    </message>
    <message id="fadvsearch.sttoomuchresults">
        <source>Your search returned more than 50 results, be more explicit.</source>
        <translation>Su búsqueda devolvió más de 50 resultados, sea más específico.</translation>
    </message>
    <message id="fadvsearch.stusersfounded">
        <source>%1 users found</source>
        <translation>%1 usuarios encontrados</translation>
    </message>
    <message id="fadvsearch.stserverisoffline">
        <source>This module only works if your internet connection works correctly. Please verify it and synchronize again.</source>
        <translation>Este módulo sólo funciona si su conexión a internet funciona correctamente. Por favor verifíquela y sincronice de nuevo.</translation>
    </message>
    <message id="fadvsearch.stconnectionerror">
        <source>Connection error</source>
        <translation>Error de conexión</translation>
    </message>
</context>
<context>
    <name>fOutlookContacts</name>
    <message id="foutlookcontacts.caption">
        <source>Select your contacts</source>
        <translation>Seleccione sus contactos</translation>
    </message>
    <message id="foutlookcontacts.btnopenfile">
        <source>Open vCard File...</source>
        <translation>Abrir archivo vCard...</translation>
    </message>
    <message id="foutlookcontacts.btnaccept">
        <source>&amp;Ok</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message id="foutlookcontacts.rzbitbtn2">
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message id="foutlookcontacts.stopenvcf">
        <source>Open an address book file</source>
        <translation>Abrir un archivo de libreta de direcciones</translation>
    </message>
    <message id="foutlookcontacts.stvcffilter">
        <source>vCard files (*.vcf *.vcard);;All files (*)</source>
        <translation>Archivos vCard (*.vcf *.vcard);;Todos los archivos (*)</translation>
    </message>
</context>
<context>
    <name>uAttachments attachment lists</name>
    <message id="uattachments.sterror_filenotexist">
        <source>File %s does not exist!</source>
        <translation>¡El archivo %s no existe!</translation>
    </message>
    <message id="uattachments.sterror_locationfile">
        <source>Error locating file: %s</source>
        <translation>Error al localizar el archivo: %s</translation>
    </message>
    <message id="uattachments.stinvldfile">
        <source>Invalid File: %s!</source>
        <translation>¡Archivo no válido: %s!</translation>
    </message>
    <message id="uattachments.stfileisnotexclusive">
        <source>The file %s is being used by another application. Please be sure the file is closed before attaching it.</source>
        <translation>Otra aplicación está usando el archivo %s. Asegúrese de que el archivo esté cerrado antes de adjuntarlo.</translation>
    </message>
    <message id="uattachments.stinvldfilesz">
        <source>Invalid file size. The file %s is too big. Maximum file size: %s mb</source>
        <translation>Tamaño de archivo no válido. El archivo %s es demasiado grande. Tamaño máximo: %s mb</translation>
    </message>
    <message id="uattachments.stinvldfileext">
        <source>Invalid file extension! For security reasons files with extension %s could not be uploaded!  Use a compression tool like Winzip or Winrar to compress the file first!</source>
        <translation>¡Extensión de archivo no válida! Por razones de seguridad no se pueden enviar archivos con la extensión %s.  ¡Comprima primero el archivo con una herramienta como Winzip o Winrar!</translation>
    </message>
    <message id="uattachments.stnotenoughfreespace">
        <source>The files you are trying to attach exceed your free attachment available space (%s).</source>
        <translation>Los archivos que intenta adjuntar superan su espacio libre para adjuntos (%s).</translation>
    </message>
    <message id="uattachments.stattachmenttitle">
        <source>Attachment</source>
        <translation>Adjunto</translation>
    </message>
    <message id="uattachments.stwarning">
        <source>Warning!</source>
        <translation>¡Atención!</translation>
    </message>
    <message id="uattachments.stfileexists">
        <source>A file with this name already exists! Add a copy anyway?</source>
        <translation>¡Ya existe un archivo con este nombre! ¿Añadir una copia de todos modos?</translation>
    </message>
    <message id="uattachments.statchfile">
        <source>Attachment ( 1 File %d Kb )</source>
        <translation>Adjunto ( 1 Archivo %d Kb )</translation>
    </message>
    <message id="uattachments.statchfiles">
        <source> Attachments (%d Files %d Kb)</source>
        <translation> Adjuntos (%d Archivos %d Kb)</translation>
    </message>
    <message id="uattachments.statchnofile">
        <source> Attachments ( No Files )</source>
        <translation> Adjuntos ( Sin archivos )</translation>
    </message>
    <message id="uattachments.statchnofileatc">
        <source> Attachments ( No Files Currently Attached )</source>
        <translation> Adjuntos ( No hay archivos adjuntos )</translation>
    </message>
    <message id="uattachments.stdltngfile">
        <source>Deleting File</source>
        <translation>Eliminando archivo</translation>
    </message>
    <message id="uattachments.stplzcnfrm">
        <source>Please confirm</source>
        <translation>Por favor, confirme</translation>
    </message>
    <message id="uattachments.staskdltfile">
        <source>Do you want to delete the selected file?</source>
        <translation>¿Desea eliminar el archivo seleccionado?</translation>
    </message>
    <message id="uattachments.strcvngatch">
        <source>Receiving Attachment</source>
        <translation>Recibiendo adjunto</translation>
    </message>
    <message id="uattachments.stdwnldngfile">
        <source>Downloading File...</source>
        <translation>Descargando archivo...</translation>
    </message>
</context>
<context>
    <name>fTask new task composer</name>
    <message id="ftask.stuntitled">
        <source>Untitled New Task </source>
        <translation>Nueva tarea sin título </translation>
    </message>
    <message id="ftask.statchfile">
        <source> Attachment (1 File %d Kb)</source>
        <translation> Adjunto (1 Archivo %d Kb)</translation>
    </message>
    <message id="ftask.statchfiles">
        <source> Attachments (%d Files %d Kb)</source>
        <translation> Adjuntos (%d Archivos %d Kb)</translation>
    </message>
    <message id="ftask.statchnofile">
        <source> Attachments ( No Files Currently Attached )</source>
        <translation> Adjuntos ( No hay archivos adjuntos )</translation>
    </message>
    <message id="ftask.statchnofileatc">
        <source> Attachments ( No Files Currently Attached )</source>
        <translation> Adjuntos ( No hay archivos adjuntos )</translation>
    </message>
    <message id="ftask.stinvldfileext">
        <source>Invalid file extension! For security reasons files with extension %s could not be uploaded! Use a compression tool like winzip or winrar to compress the file first!</source>
        <translation>¡Extensión de archivo no válida! Por razones de seguridad no se pueden enviar archivos con la extensión %s. ¡Comprima primero el archivo con una herramienta como winzip o winrar!</translation>
    </message>
    <message id="ftask.stfileexists">
        <source>A file with that name already exists! Do you want to add a copy of it anyway?</source>
        <translation>¡Ya existe un archivo con ese nombre! ¿Desea añadir una copia de todos modos?</translation>
    </message>
    <message id="ftask.stexmsginvaliddate">
        <source>The date selected is invalid! Asking things for past dates is not valid!</source>
        <translation>¡La fecha seleccionada no es válida! ¡No se pueden pedir cosas para fechas pasadas!</translation>
    </message>
    <message id="ftask.stnotvalidemail">
        <source>Invalid E-mail. Please verify</source>
        <translation>Correo electrónico no válido. Por favor, verifíquelo</translation>
    </message>
    <message id="ftask.stplzcnfrm">
        <source>Please confirm</source>
        <translation>Por favor, confirme</translation>
    </message>
    <message id="ftask.stcnclchngtsk">
        <source>Do you want to cancel changes to this task?</source>
        <translation>¿Desea cancelar los cambios de esta tarea?</translation>
    </message>
    <message id="ftask.stforward">
        <source>FW: </source>
        <translation>RV: </translation>
    </message>
    <message id="ftask.streference">
        <source>Referenced ID: </source>
        <translation>ID de referencia: </translation>
    </message>
    <message id="ftask.storigin">
        <source>Original Title: </source>
        <translation>Título original: </translation>
    </message>
    <message id="ftask.stnote">
        <source>Notes:</source>
        <translation>Notas:</translation>
    </message>
    <message id="ftask.stnotavlb">
        <source>Not Available Files: </source>
        <translation>Archivos no disponibles: </translation>
    </message>
    <message id="ftask.stnotavlbnote">
        <source>The mentioned files do not exist in your system because they were renamed, erased, removed or not downloaded. if you want attach these files, open the original task and download them.</source>
        <translation>Los archivos mencionados no existen en su sistema porque fueron renombrados, borrados, movidos o no descargados. Si desea adjuntarlos, abra la tarea original y descárguelos.</translation>
    </message>
    <message id="ftask.lblperformer">
        <source>Assign To:</source>
        <translation>Asignar a:</translation>
    </message>
    <message id="ftask.lbltitle">
        <source>Subject:</source>
        <translation>Asunto:</translation>
    </message>
    <message id="ftask.lblbody">
        <source>Description:</source>
        <translation>Descripción:</translation>
    </message>
    <message id="ftask.lblduedate">
        <source>Due Date:</source>
        <translation>Fecha límite:</translation>
    </message>
    <message id="ftask.lblduetime">
        <source>Due Time:</source>
        <translation>Hora límite:</translation>
    </message>
    <message id="ftask.lbltimetospend">
        <source>Time to spend:</source>
        <translation>Tiempo estimado:</translation>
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
        <translation>Resultado:</translation>
    </message>
    <message id="ftask.lblresultaction">
        <source>Notification:</source>
        <translation>Notificación:</translation>
    </message>
    <message id="ftask.lblnotifymethod">
        <source>Notify:</source>
        <translation>Notificar:</translation>
    </message>
    <message id="ftask.lblemail">
        <source>E-mail:</source>
        <translation>Correo electrónico:</translation>
    </message>
    <message id="ftask.cmbresultcontrol.items">
        <source>Don't Ask For a Result
Integer (Ex. 1)
Decimal (Ex. 1.5)
Free Text
File Attachment</source>
        <translation>No pedir un resultado
Entero (Ej. 1)
Decimal (Ej. 1.5)
Texto libre
Archivo adjunto</translation>
    </message>
    <message id="ftask.cmbresultaction.items">
        <source>Do Not Notify
Notify When Task Is Completed
Notify If Task Is Not Completed On Time
Notify In Both Cases</source>
        <translation>No notificar
Notificar cuando la tarea se complete
Notificar si la tarea no se completa a tiempo
Notificar en ambos casos</translation>
    </message>
    <message id="ftask.cmbnotifymethod.items">
        <source>As a Task
As an E-mail</source>
        <translation>Como tarea
Como correo electrónico</translation>
    </message>
    <message id="ftask.chkdepositnow">
        <source>Deposit this task immediately into server.</source>
        <translation>Depositar esta tarea en el servidor inmediatamente.</translation>
    </message>
    <message id="ftask.chksendcopytoperformer">
        <source>Send a copy of this task to the recipient's email address</source>
        <translation>Enviar una copia de esta tarea al correo electrónico del destinatario</translation>
    </message>
    <message id="ftask.actassign">
        <source>Assign Task</source>
        <translation>Asignar tarea</translation>
    </message>
    <message id="ftask.actattachfile">
        <source>Attach File</source>
        <translation>Adjuntar archivo</translation>
    </message>
    <message id="ftask.actopenhelp">
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
</context>
<context>
    <name>fEditTask task window</name>
    <message id="fedittask.caption">
        <source>Task</source>
        <translation>Tarea</translation>
    </message>
    <message id="fedittask.actopenhelp">
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message id="fedittask.actattach">
        <source>Attach Files</source>
        <translation>Adjuntar archivos</translation>
    </message>
    <message id="fedittask.actkilltask">
        <source>Kill Task</source>
        <translation>Eliminar tarea</translation>
    </message>
    <message id="fedittask.actprint">
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message id="fedittask.actsaveandexit">
        <source>Send &amp;&amp; Exit</source>
        <translation>Enviar y salir</translation>
    </message>
    <message id="fedittask.actcopytaskdata">
        <source>Copy All Data to Clipboard...</source>
        <translation>Copiar todos los datos al portapapeles...</translation>
    </message>
    <message id="fedittask.actcopyresult">
        <source>Copy to Clipboard...</source>
        <translation>Copiar al portapapeles...</translation>
    </message>
    <message id="fedittask.actcopynotes">
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message id="fedittask.actselectall">
        <source>Select All</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message id="fedittask.lbltitlecap">
        <source>Subject</source>
        <translation>Asunto</translation>
    </message>
    <message id="fedittask.lblinitiatorcap">
        <source>From</source>
        <translation>De</translation>
    </message>
    <message id="fedittask.lblperformercap">
        <source>To</source>
        <translation>Para</translation>
    </message>
    <message id="fedittask.lblduedatecap">
        <source>Due Date</source>
        <translation>Fecha límite</translation>
    </message>
    <message id="fedittask.lblduetimecap">
        <source>Due Time</source>
        <translation>Hora límite</translation>
    </message>
    <message id="fedittask.lbltimetospendcap">
        <source>Time to Spend</source>
        <translation>Tiempo a dedicar</translation>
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
        <translation>Fecha límite propuesta</translation>
    </message>
    <message id="fedittask.lblproposedduetimecap">
        <source>Proposed Due Time</source>
        <translation>Hora límite propuesta</translation>
    </message>
    <message id="fedittask.lblproposedtimecap">
        <source>Proposed Time</source>
        <translation>Tiempo propuesto</translation>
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
        <translation>Resultado esperado</translation>
    </message>
    <message id="fedittask.lblhistory">
        <source>Notes history</source>
        <translation>Historial de notas</translation>
    </message>
    <message id="fedittask.lblnotes">
        <source>New Note</source>
        <translation>Nueva nota</translation>
    </message>
    <message id="fedittask.lblsavenotewarning">
        <source>* In order to save notes or add attachments, please deposit this task to the server clicking on Synchronize (make sure that your connection works correctly).</source>
        <translation>* Para guardar notas o añadir archivos adjuntos, deposite esta tarea en el servidor pulsando Sincronizar (asegúrese de que su conexión funciona correctamente).</translation>
    </message>
    <message id="fedittask.stnewtskrcvd">
        <source>New Task Received</source>
        <translation>Nueva tarea recibida</translation>
    </message>
    <message id="fedittask.stopentsk">
        <source>Open Task</source>
        <translation>Tarea abierta</translation>
    </message>
    <message id="fedittask.stmoretimeinforq">
        <source>More Time Requested</source>
        <translation>Más tiempo solicitado</translation>
    </message>
    <message id="fedittask.sttskcmpltd">
        <source>Task Completed</source>
        <translation>Tarea completada</translation>
    </message>
    <message id="fedittask.sttskrjctd">
        <source>Task Rejected</source>
        <translation>Tarea rechazada</translation>
    </message>
    <message id="fedittask.sttskkilld">
        <source>Task Killed</source>
        <translation>Tarea eliminada</translation>
    </message>
    <message id="fedittask.stacknowledge">
        <source>Acknowledge</source>
        <translation>Acusar recibo</translation>
    </message>
    <message id="fedittask.stmoretimeinfo">
        <source>More Time!</source>
        <translation>¡Más tiempo!</translation>
    </message>
    <message id="fedittask.stcomplete">
        <source>Complete!</source>
        <translation>¡Completar!</translation>
    </message>
    <message id="fedittask.stgrant">
        <source>Grant Time</source>
        <translation>Conceder tiempo</translation>
    </message>
    <message id="fedittask.staccept">
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message id="fedittask.streject">
        <source>Reject</source>
        <translation>Rechazar</translation>
    </message>
    <message id="fedittask.stclose">
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message id="fedittask.stexres_noresult">
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message id="fedittask.stexres_integer">
        <source>Integer Value (Ex. 1)</source>
        <translation>Valor entero (Ej. 1)</translation>
    </message>
    <message id="fedittask.stexres_decimal">
        <source>Decimal Value (Ex. 102.5)</source>
        <translation>Valor decimal (Ej. 102,5)</translation>
    </message>
    <message id="fedittask.stexres_text">
        <source>Free Text Value</source>
        <translation>Texto libre</translation>
    </message>
    <message id="fedittask.stexres_file">
        <source>File Attachment</source>
        <translation>Archivo adjunto</translation>
    </message>
    <message id="fedittask.stresult">
        <source>Result</source>
        <translation>Resultado</translation>
    </message>
    <message id="fedittask.sttask_id">
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message id="fedittask.stplzcnfrm">
        <source>Please Confirm</source>
        <translation>Por favor confirme</translation>
    </message>
    <message id="fedittask.stcnfrmrjct">
        <source>Confirm Rejection</source>
        <translation>Confirmar rechazo</translation>
    </message>
    <message id="fedittask.staskrjcttsk">
        <source>Are you sure to reject this task?</source>
        <translation>¿Está seguro de rechazar esta tarea?</translation>
    </message>
    <message id="fedittask.stkilltsk">
        <source>Killing Task</source>
        <translation>Eliminando tarea</translation>
    </message>
    <message id="fedittask.staskkilltsk">
        <source>Do you really want to kill this task?</source>
        <translation>¿Realmente desea eliminar esta tarea?</translation>
    </message>
    <message id="fedittask.stprint">
        <source>Task Print</source>
        <translation>Impresión de tarea</translation>
    </message>
    <message id="fedittask.stprintsuccess">
        <source>Task Printed Successfully!</source>
        <translation>¡Tarea impresa correctamente!</translation>
    </message>
    <message id="fedittask.stcnclchngtsk">
        <source>Do you want to cancel changes to this task?</source>
        <translation>¿Desea cancelar los cambios de esta tarea?</translation>
    </message>
</context>
<context>
    <name>fProposal task window</name>
    <message id="fproposal.caption">
        <source>Proposal</source>
        <translation>Propuesta</translation>
    </message>
    <message id="fproposal.pnltitle">
        <source> Need More Time/Info </source>
        <translation> Necesito más tiempo/información </translation>
    </message>
    <message id="fproposal.gbxrquesttime">
        <source>Request More Time </source>
        <translation>Solicitar más tiempo </translation>
    </message>
    <message id="fproposal.gbxnotes">
        <source> Request More Info/Note </source>
        <translation> Solicitar más información/nota </translation>
    </message>
    <message id="fproposal.lblnotes">
        <source>Information Needed/ Note</source>
        <translation>Información necesaria/ Nota</translation>
    </message>
    <message id="fproposal.lbltitlecap">
        <source>Subject</source>
        <translation>Asunto</translation>
    </message>
    <message id="fproposal.lblinitiatorcap">
        <source>From</source>
        <translation>De</translation>
    </message>
    <message id="fproposal.lblperformercap">
        <source>To</source>
        <translation>Para</translation>
    </message>
    <message id="fproposal.lblcurrentduecap">
        <source>Due Date</source>
        <translation>Fecha límite</translation>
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
        <translation>Nueva fecha límite</translation>
    </message>
    <message id="fproposal.lblnewduetime">
        <source>New Due Time</source>
        <translation>Nueva hora límite</translation>
    </message>
    <message id="fproposal.lblnewtimecap">
        <source>Time to Spend</source>
        <translation>Tiempo a dedicar</translation>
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
        <translation>&amp;Aceptar</translation>
    </message>
    <message id="fproposal.rzbitbtn2">
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message id="fproposal.stgrantnotes">
        <source>Grant Time Notes</source>
        <translation>Notas de la concesión de tiempo</translation>
    </message>
    <message id="fproposal.stredefine">
        <source>Redefine Due Date and Time</source>
        <translation>Redefinir fecha y hora límite</translation>
    </message>
    <message id="fproposal.strejectnotes">
        <source>Reject Time Notes</source>
        <translation>Notas del rechazo de tiempo</translation>
    </message>
    <message id="fproposal.stinfo">
        <source>Info / Notes</source>
        <translation>Información / Notas</translation>
    </message>
    <message id="fproposal.sterrorcaption">
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message id="fproposal.stinvaliddate">
        <source>Invalid date</source>
        <translation>Fecha no válida</translation>
    </message>
    <message id="fproposal.stexmsginvaliddate">
        <source>The date selected is invalid! Asking things for past dates is not valid!</source>
        <translation>¡La fecha seleccionada no es válida! ¡No se pueden pedir cosas para fechas pasadas!</translation>
    </message>
</context>
<context>
    <name>fTaskResult task window</name>
    <message id="ftaskresult.caption">
        <source>Result</source>
        <translation>Resultado</translation>
    </message>
    <message id="ftaskresult.pnltitle">
        <source>Expected result</source>
        <translation>Resultado esperado</translation>
    </message>
    <message id="ftaskresult.btnaccept">
        <source>&amp;Ok</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message id="ftaskresult.brncancel">
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message id="ftaskresult.stnumeric">
        <source>NUMERIC VALUE (ex. 10)</source>
        <translation>VALOR NUMÉRICO (ej. 10)</translation>
    </message>
    <message id="ftaskresult.stdecimal">
        <source>DECIMAL VALUE (ex. 149.99)</source>
        <translation>VALOR DECIMAL (ej. 149,99)</translation>
    </message>
    <message id="ftaskresult.sttextvl">
        <source>TEXT VALUE</source>
        <translation>VALOR DE TEXTO</translation>
    </message>
    <message id="ftaskresult.stvldfile">
        <source>VALID FILE</source>
        <translation>ARCHIVO VÁLIDO</translation>
    </message>
    <message id="ftaskresult.strequestvalue">
        <source>needs to return a %s in order to be completed. Please provide it here:</source>
        <translation>necesita devolver un %s para completarse. Por favor indíquelo aquí:</translation>
    </message>
    <message id="ftaskresult.stselectfile">
        <source>Select the file to attach...</source>
        <translation>Seleccione el archivo a adjuntar...</translation>
    </message>
    <message id="ftaskresult.stexmsgnovalidfile">
        <source>The file %s does not exist or is not a valid file!</source>
        <translation>¡El archivo %s no existe o no es un archivo válido!</translation>
    </message>
    <message id="ftaskresult.stexmsginvalidinteger">
        <source>The value %s is not a whole number! Please type digits only, with a minus sign in front for a negative number.</source>
        <translation>¡El valor %s no es un número entero! Escriba solo dígitos, con un signo menos delante para un número negativo.</translation>
    </message>
    <message id="ftaskresult.stexmsginvaliddecimal">
        <source>The value %s is not a decimal number! Please type it in your local number format, without thousands separators.</source>
        <translation>¡El valor %s no es un número decimal! Escríbalo en el formato numérico local, sin separadores de miles.</translation>
    </message>
    <message id="ftaskresult.stexmsgtexttoolong">
        <source>The text is too long: a result holds at most 255 characters.</source>
        <translation>El texto es demasiado largo: un resultado admite como máximo 255 caracteres.</translation>
    </message>
    <message id="ftaskresult.stemptyresult">
        <source>Please provide the result.</source>
        <translation>Por favor indique el resultado.</translation>
    </message>
</context>
<context>
    <name>fAbout</name>
    <message id="fabout.stcaption">
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message id="fabout.stversion">
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
    <message id="fabout.stbuild">
        <source>Built %1 with Qt %2 for %3</source>
        <translation>Compilado el %1 con Qt %2 para %3</translation>
    </message>
    <message id="fabout.stlicences">
        <source>This program uses these libraries, each under its own licence:</source>
        <translation>Este programa usa estas bibliotecas, cada una con su propia licencia:</translation>
    </message>
    <message id="fabout.stclose">
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message id="fabout.stabout">
        <source>About Tarvix™</source>
        <translation>Acerca de Tarvix™</translation>
    </message>
    <message id="fabout.stprogramers">
        <source>Programming Crew</source>
        <translation>Equipo de programación</translation>
    </message>
    <message id="fabout.stcrew">
        <source>The Quennel development team</source>
        <translation>El equipo de desarrollo de Quennel</translation>
    </message>
</context>
<context>
    <name>fProfile</name>
    <message id="fprofile.caption">
        <source>User Profile</source>
        <translation>Perfil de usuario</translation>
    </message>
    <message id="fprofile.lbltitle">
        <source>My Profile</source>
        <translation>Mi perfil</translation>
    </message>
    <message id="fprofile.lblmail">
        <source>E-mail *</source>
        <translation>Correo electrónico *</translation>
    </message>
    <message id="fprofile.lblfirstname">
        <source>First Name *</source>
        <translation>Nombre *</translation>
    </message>
    <message id="fprofile.lbllastname">
        <source>Last Name *</source>
        <translation>Apellido *</translation>
    </message>
    <message id="fprofile.lblinitials">
        <source>Initials *</source>
        <translation>Iniciales *</translation>
    </message>
    <message id="fprofile.lblpwd">
        <source>Password *</source>
        <translation>Contraseña *</translation>
    </message>
    <message id="fprofile.lblpwdconfirm">
        <source>Re-type Password *</source>
        <translation>Repita la contraseña *</translation>
    </message>
    <message id="fprofile.lblknowus">
        <source>How did you hear about us *</source>
        <translation>¿Cómo supo de nosotros? *</translation>
    </message>
    <message id="fprofile.chkpublishprofile">
        <source>List my profile in the users' directory.</source>
        <translation>Mostrar mi perfil en el directorio de usuarios.</translation>
    </message>
    <message id="fprofile.lblcompany">
        <source>Company</source>
        <translation>Empresa</translation>
    </message>
    <message id="fprofile.lbladdress">
        <source>Address</source>
        <translation>Dirección</translation>
    </message>
    <message id="fprofile.lblcity">
        <source>City</source>
        <translation>Ciudad</translation>
    </message>
    <message id="fprofile.lblcountry">
        <source>Country</source>
        <translation>País</translation>
    </message>
    <message id="fprofile.lbltelephone">
        <source>Telephone</source>
        <translation>Teléfono</translation>
    </message>
    <message id="fprofile.lblmobile">
        <source>Mobile</source>
        <translation>Móvil</translation>
    </message>
    <message id="fprofile.lblwebpage">
        <source>Web Page</source>
        <translation>Página web</translation>
    </message>
    <message id="fprofile.lbltimezone">
        <source>Time Zone</source>
        <translation>Zona horaria</translation>
    </message>
    <message id="fprofile.btnaccept">
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message id="fprofile.btncancel">
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message id="fprofile.actupdateuser">
        <source>&amp;Ok</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message id="fprofile.stwrongemail">
        <source>Email is wrong</source>
        <translation>El correo es incorrecto</translation>
    </message>
    <message id="fprofile.starerequired">
        <source>Required: </source>
        <translation>Obligatorio: </translation>
    </message>
    <message id="fprofile.stknowus">
        <source>Please select one option</source>
        <translation>Por favor, seleccione una opción</translation>
    </message>
    <message id="fprofile.stpwderror">
        <source>Password and Re-type Password must be the same</source>
        <translation>La contraseña y su repetición deben coincidir</translation>
    </message>
    <message id="fprofile.stemptyfielderror">
        <source> This field cannot be empty </source>
        <translation> Este campo no puede estar vacío </translation>
    </message>
    <message id="fprofile.stserverisnotaviable">
        <source>The server is not available or your internet connection has been interrupted!</source>
        <translation>¡El servidor no está disponible o su conexión a internet se ha interrumpido!</translation>
    </message>
    <message id="fprofile.stusersexistsindb">
        <source>The email address %1 already exists. Try with another!</source>
        <translation>La dirección de correo %1 ya existe. ¡Pruebe con otra!</translation>
    </message>
    <message id="fprofile.stuserprofile">
        <source>User Profile</source>
        <translation>Perfil de usuario</translation>
    </message>
    <message id="fprofile.stupdating">
        <source>Updating User Profile...</source>
        <translation>Actualizando el perfil de usuario...</translation>
    </message>
    <message id="fprofile.stuseraddedcorrectlylogin">
        <source>The account has been created correctly. You are being logged to the system. Please wait...</source>
        <translation>La cuenta se ha creado correctamente. Está entrando en el sistema. Por favor, espere...</translation>
    </message>
    <message id="fprofile.stuseraddedcorrectly">
        <source>The account has been created correctly. You can now login to the system</source>
        <translation>La cuenta se ha creado correctamente. Ya puede entrar en el sistema</translation>
    </message>
    <message id="fprofile.stchangingemail">
        <source>Different E-mail address</source>
        <translation>Dirección de correo distinta</translation>
    </message>
    <message id="fprofile.stchangeemail">
        <source>The E-mail linked to your account will be changed. Are you sure?</source>
        <translation>Se cambiará el correo vinculado a su cuenta. ¿Está seguro?</translation>
    </message>
    <message id="fprofile.stnotmyprfl">
        <source>Profile: </source>
        <translation>Perfil: </translation>
    </message>
    <message id="fprofile.stclose">
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message id="fprofile.stconfirmprofile">
        <source>Confirm your account information</source>
        <translation>Confirme los datos de su cuenta</translation>
    </message>
    <message id="fprofile.stcreateuser">
        <source>New Account</source>
        <translation>Cuenta nueva</translation>
    </message>
    <message id="fprofile.lblinvitationcode">
        <source>Invitation code *</source>
        <translation>Código de invitación *</translation>
    </message>
    <message id="fprofile.stconnectionerror">
        <source>Connection error</source>
        <translation>Error de conexión</translation>
    </message>
    <message id="fprofile.stinvitedaccount">
        <source>An invitation has prepared an account for %1. Please enter the invitation code of its e-mail to take the account over.</source>
        <translation>Una invitación ha preparado una cuenta para %1. Por favor, introduzca el código de invitación de su correo para tomar la cuenta.</translation>
    </message>
</context>
<context>
    <name>fStartWizard</name>
    <message id="fstartwizard.caption">
        <source>Welcome to</source>
        <translation>Bienvenido a</translation>
    </message>
    <message id="fstartwizard.lblthank1">
        <source>Thank you for trying %1</source>
        <translation>Gracias por probar %1</translation>
    </message>
    <message id="fstartwizard.lblinstructions2">
        <source>If you need a new account created for %1, please enter an e-mail address of your choice.</source>
        <translation>Si necesita una cuenta nueva de %1, escriba la dirección de correo que prefiera.</translation>
    </message>
    <message id="fstartwizard.lblerroremail">
        <source>Error: invalid e-mail address. Please correct it and try again</source>
        <translation>Error: dirección de correo no válida. Corríjala e inténtelo de nuevo</translation>
    </message>
    <message id="fstartwizard.btncontinue">
        <source>Continue &gt;&gt;</source>
        <translation>Continuar &gt;&gt;</translation>
    </message>
    <message id="fstartwizard.lblstep1">
        <source>What is this program?</source>
        <translation>¿Qué es este programa?</translation>
    </message>
    <message id="fstartwizard.lblstep2">
        <source>Set up your account</source>
        <translation>Configure su cuenta</translation>
    </message>
    <message id="fstartwizard.lblstep3">
        <source>Invite other co-workers to join</source>
        <translation>Invite a otros compañeros a unirse</translation>
    </message>
    <message id="fstartwizard.lblstep4">
        <source>You are done!</source>
        <translation>¡Ha terminado!</translation>
    </message>
    <message id="fstartwizard.btnbackcreate">
        <source>&lt;&lt; Back</source>
        <translation>&lt;&lt; Atrás</translation>
    </message>
    <message id="fstartwizard.btnnext1">
        <source>Next &gt;&gt;</source>
        <translation>Siguiente &gt;&gt;</translation>
    </message>
    <message id="fstartwizard.btnback2">
        <source>&lt;&lt; Back</source>
        <translation>&lt;&lt; Atrás</translation>
    </message>
    <message id="fstartwizard.btninvite">
        <source>Invite</source>
        <translation>Invitar</translation>
    </message>
    <message id="fstartwizard.btnskip3">
        <source>Skip</source>
        <translation>Omitir</translation>
    </message>
    <message id="fstartwizard.btnback4">
        <source>&lt;&lt; Back</source>
        <translation>&lt;&lt; Atrás</translation>
    </message>
    <message id="fstartwizard.btnstart4">
        <source>Start</source>
        <translation>Comenzar</translation>
    </message>
    <message id="fstartwizard.actcreateaccount">
        <source>Create</source>
        <translation>Crear</translation>
    </message>
    <message id="fstartwizard.actenableaccount">
        <source>Enable</source>
        <translation>Activar</translation>
    </message>
    <message id="fstartwizard.staccountcreationerror">
        <source>Account creation error</source>
        <translation>Error al crear la cuenta</translation>
    </message>
    <message id="fstartwizard.staccountalreadyexists">
        <source>The E-mail address %1 is already linked to an existing account. If this account belongs to you, close this wizard and proceed to login normally.</source>
        <translation>La dirección %1 ya está vinculada a una cuenta existente. Si esta cuenta es suya, cierre este asistente y entre normalmente.</translation>
    </message>
    <message id="fstartwizard.stserverisnotaviable">
        <source>The server is not available or your internet connection has been interrupted!</source>
        <translation>¡El servidor no está disponible o su conexión a internet se ha interrumpido!</translation>
    </message>
    <message id="fstartwizard.stcannotlogin">
        <source>The application can not log you on the system. Fatal error</source>
        <translation>La aplicación no puede iniciar su sesión en el sistema. Error fatal</translation>
    </message>
    <message id="fstartwizard.lbllanguage">
        <source>&amp;Language:</source>
        <translation>&amp;Idioma:</translation>
    </message>
    <message id="fstartwizard.rzurllabel1">
        <source>Why do I need to provide my E-mail account?</source>
        <translation>¿Por qué necesito indicar mi cuenta de correo?</translation>
    </message>
    <message id="fstartwizard.stpleasewait">
        <source>Downloading information from server. Please wait...</source>
        <translation>Descargando información del servidor. Por favor, espere...</translation>
    </message>
    <message id="fstartwizard.stnobrowser">
        <source>No web browser could be started. The page is at %1</source>
        <translation>No se pudo iniciar ningún navegador web. La página está en %1</translation>
    </message>
</context>
<context>
    <name>fTaskSearch task search</name>
    <message id="ftasksearch.stcaption">
        <source>Task Search</source>
        <translation>Búsqueda de tareas</translation>
    </message>
    <message id="ftasksearch.chxtasktitle">
        <source>Task Subject</source>
        <translation>Asunto de la tarea</translation>
    </message>
    <message id="ftasksearch.chxtaskcomments">
        <source>Task Comments</source>
        <translation>Comentarios de la tarea</translation>
    </message>
    <message id="ftasksearch.actsearch">
        <source>&amp;Search</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message id="ftasksearch.actclear">
        <source>&amp;Clear</source>
        <translation>&amp;Limpiar</translation>
    </message>
    <message id="ftasksearch.actclose">
        <source>Cl&amp;ose</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message id="ftasksearch.sttaskfoundedsgl">
        <source> Task Found</source>
        <translation> tarea encontrada</translation>
    </message>
    <message id="ftasksearch.sttaskfoundedprl">
        <source> Tasks Found</source>
        <translation> tareas encontradas</translation>
    </message>
</context>
<context>
    <name>fPrintConfiguration print configuration</name>
    <message id="fprintconfiguration.stcaption">
        <source>Print Configuration</source>
        <translation>Configuración de impresión</translation>
    </message>
    <message id="fprintconfiguration.chkmytasks">
        <source>Print Tasks That Require My Attention</source>
        <translation>Imprimir tareas que requieren mi atención</translation>
    </message>
    <message id="fprintconfiguration.chktaskstoothers">
        <source>Print Tasks in Course</source>
        <translation>Imprimir tareas en curso</translation>
    </message>
    <message id="fprintconfiguration.chkincludenotes">
        <source>Include Task Comments</source>
        <translation>Incluir comentarios de las tareas</translation>
    </message>
    <message id="fprintconfiguration.actaccept">
        <source>&amp;Ok</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message id="fprintconfiguration.btncancel">
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>fTaskReport task report</name>
    <message id="ftaskreport.stmytasks">
        <source>Tasks that require my attention</source>
        <translation>Tareas que requieren mi atención</translation>
    </message>
    <message id="ftaskreport.stothertasks">
        <source>Tasks in course</source>
        <translation>Tareas en curso</translation>
    </message>
    <message id="ftaskreport.stalltasks">
        <source>All tasks</source>
        <translation>Todas las tareas</translation>
    </message>
    <message id="ftaskreport.stincludenotes">
        <source> - Include Task Comments</source>
        <translation> - Incluye comentarios de las tareas</translation>
    </message>
    <message id="ftaskreport.stcolid">
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message id="ftaskreport.stcolstatus">
        <source>Task Status</source>
        <translation>Estado de la tarea</translation>
    </message>
    <message id="ftaskreport.stcoldue">
        <source>Due Date</source>
        <translation>Fecha de vencimiento</translation>
    </message>
    <message id="ftaskreport.stcoltimeleft">
        <source>Time Left</source>
        <translation>Tiempo restante</translation>
    </message>
    <message id="ftaskreport.stcolfrom">
        <source>From</source>
        <translation>De</translation>
    </message>
    <message id="ftaskreport.stcolto">
        <source>To</source>
        <translation>Para</translation>
    </message>
    <message id="ftaskreport.stcolsubject">
        <source>Task Subject</source>
        <translation>Asunto de la tarea</translation>
    </message>
</context>
<context>
    <name>fTaskExport task export</name>
    <message id="ftaskexport.actexport">
        <source>&amp;Export Tasks...</source>
        <translation>E&amp;xportar tareas...</translation>
    </message>
    <message id="ftaskexport.actexportview">
        <source>Export Tasks in the Current &amp;View...</source>
        <translation>Exportar las tareas de la &amp;vista actual...</translation>
    </message>
    <message id="ftaskexport.stcaption">
        <source>Export Tasks</source>
        <translation>Exportar tareas</translation>
    </message>
    <message id="ftaskexport.sticsfilter">
        <source>iCalendar to-dos</source>
        <translation>Tareas iCalendar</translation>
    </message>
    <message id="ftaskexport.stcsvfilter">
        <source>Comma-separated values</source>
        <translation>Valores separados por comas</translation>
    </message>
    <message id="ftaskexport.stwritefailed">
        <source>The file %1 cannot be written: %2</source>
        <translation>No se puede escribir el archivo %1: %2</translation>
    </message>
</context>
<context>
    <name>WebPages web pages, invitation, film</name>
    <message id="webpages.stwhatsnewcaption">
        <source>What´s New?</source>
        <translation>¿Qué hay de nuevo?</translation>
    </message>
    <message id="webpages.stsurveycaption">
        <source>Online Survey</source>
        <translation>Encuesta en línea</translation>
    </message>
    <message id="webpages.stfeedbackcaption">
        <source>User FeedBack</source>
        <translation>Comentarios de usuarios</translation>
    </message>
    <message id="webpages.stloading">
        <source>Loading. Please wait...</source>
        <translation>Cargando. Por favor, espere...</translation>
    </message>
    <message id="webpages.stnewfeatures">
        <source>New Features</source>
        <translation>Nuevas funciones</translation>
    </message>
    <message id="webpages.stwhatsnew">
        <source>Do you want to see What's New in %1?</source>
        <translation>¿Desea ver las novedades de %1?</translation>
    </message>
    <message id="webpages.stsurvey">
        <source>Thank you for using %1.  %2 continues to improve based on the needs of our users.  Please help us to make our product better by participating in a 1 minute survey.</source>
        <translation>Gracias por usar %1.  %2 sigue mejorando según las necesidades de sus usuarios.  Ayúdenos a mejorar nuestro producto participando en una encuesta de 1 minuto.</translation>
    </message>
    <message id="webpages.stsurveythanks">
        <source>Thank you for your time, we appreciate your cooperation. Please continue using %1</source>
        <translation>Gracias por su tiempo, agradecemos su colaboración. Por favor, siga usando %1</translation>
    </message>
    <message id="webpages.stinvite">
        <source>Invite</source>
        <translation>Invitar</translation>
    </message>
    <message id="webpages.stinviteconfirm">
        <source>%1 has been invited to download Tarvix™!</source>
        <translation>¡%1 ha sido invitado a descargar Tarvix!</translation>
    </message>
    <message id="webpages.stinvitesubject">
        <source>This software might be of your interest...</source>
        <translation>Este programa podría interesarle...</translation>
    </message>
    <message id="webpages.stinvitefile">
        <source>invite.dbsp</source>
        <translation>inviteES.dbsp</translation>
    </message>
    <message id="webpages.stinvitehasaccount">
        <source>%1 already has an account. Add it as a co-worker instead.</source>
        <translation>%1 ya tiene una cuenta. Añádala como compañero de trabajo.</translation>
    </message>
    <message id="webpages.stinvitelimit">
        <source>You have sent as many invitations as one day allows. Please try again tomorrow.</source>
        <translation>Ha enviado tantas invitaciones como se permiten en un día. Inténtelo de nuevo mañana.</translation>
    </message>
    <message id="finvitefriend.stcaption">
        <source>Invite a friend</source>
        <translation>Invitar a un amigo</translation>
    </message>
    <message id="finvitefriend.stquestion">
        <source>Should an account be created for your friend right away?</source>
        <translation>¿Desea que se cree ahora mismo una cuenta para su amigo?</translation>
    </message>
    <message id="finvitefriend.rbyes">
        <source>Yes please. I want to be able to send him tasks right away!</source>
        <translation>Sí, por favor. ¡Quiero poder enviarle tareas enseguida!</translation>
    </message>
    <message id="finvitefriend.rbno">
        <source>No thanks. Just send the invitation e-mail.</source>
        <translation>No, gracias. Solo envíe el correo de invitación.</translation>
    </message>
    <message id="finvitefriend.rzbutton1">
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message id="ffilm.btnclose">
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message id="ffilm.stframe1">
        <source>Tarvix™ connects you with your co-workers: each of you keeps his tasks in one list.</source>
        <translation>Tarvix le conecta con sus compañeros: cada uno lleva sus tareas en una lista.</translation>
    </message>
    <message id="ffilm.stframe2">
        <source>Send a task: a title, a due date, an estimate and the result you expect.</source>
        <translation>Envíe una tarea: un título, una fecha límite, una estimación y el resultado que espera.</translation>
    </message>
    <message id="ffilm.stframe3">
        <source>Need more time? Propose a new due date; the initiator grants or rejects it.</source>
        <translation>¿Necesita más tiempo? Proponga una nueva fecha; el iniciador la acepta o la rechaza.</translation>
    </message>
    <message id="ffilm.stframe4">
        <source>Done: the task comes back with its result, and the initiator closes it.</source>
        <translation>Hecho: la tarea vuelve con su resultado y el iniciador la cierra.</translation>
    </message>
    <message id="ffilm.stframe5">
        <source>Everything stays in sync, on line or off line. Welcome to Tarvix™!</source>
        <translation>Todo se mantiene sincronizado, con o sin conexión. ¡Bienvenido a Tarvix!</translation>
    </message>
    <message id="fstartwizard.stwhatis">
        <source>What is...</source>
        <translation>Qué es...</translation>
    </message>
</context>
<context>
    <name>fUpdater</name>
    <message id="fupdater.stupdater">
        <source> Updater</source>
        <translation> Actualizador</translation>
    </message>
    <message id="fupdater.cmsg_welcome">
        <source> will use the internet to search for updates to the application. Click on "Search" to continue.</source>
        <translation> buscará actualizaciones de la aplicación en internet. Pulse "Buscar" para continuar.</translation>
    </message>
    <message id="fupdater.cfilename">
        <source>Available Version</source>
        <translation>Versión disponible</translation>
    </message>
    <message id="fupdater.cfilesize">
        <source>File size</source>
        <translation>Tamaño del archivo</translation>
    </message>
    <message id="fupdater.sgresult.name">
        <source>Files of the update</source>
        <translation>Archivos de la actualización</translation>
    </message>
    <message id="fupdater.rbxalwaysnotifyme">
        <source>Always notify me before download Updates</source>
        <translation>Avisarme siempre antes de descargar actualizaciones</translation>
    </message>
    <message id="fupdater.actsearching">
        <source>&amp;Search</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message id="fupdater.actdownloading">
        <source>&amp;Download</source>
        <translation>&amp;Descargar</translation>
    </message>
    <message id="fupdater.actclose">
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message id="fupdater.actcloseansexecte">
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message id="fupdater.startdownload">
        <source>Start Download</source>
        <translation>Iniciar descarga</translation>
    </message>
    <message id="fupdater.fstcompleted">
        <source>Completed</source>
        <translation>Completado</translation>
    </message>
    <message id="fupdater.cmsg_searching">
        <source>Searching updates on server...</source>
        <translation>Buscando actualizaciones en el servidor...</translation>
    </message>
    <message id="fupdater.cmsg_noupdates">
        <source>There are no updates for this version. Click on "Close" and restart the application.</source>
        <translation>No hay actualizaciones para esta versión. Pulse "Cerrar" y reinicie la aplicación.</translation>
    </message>
    <message id="fupdater.cmsg_updateaviable">
        <source>There is a current update available. Press on "Download" button to continue.</source>
        <translation>Hay una actualización disponible. Pulse el botón "Descargar" para continuar.</translation>
    </message>
    <message id="fupdater.cmsg_downloading">
        <source>Downloading files. This action can take several minutes depending on connection speed.</source>
        <translation>Descargando archivos. Esta acción puede tardar varios minutos según la velocidad de la conexión.</translation>
    </message>
    <message id="fupdater.cmsg_error">
        <source>An error occurred while trying to download the file.  Make sure that your internet connection is working correctly and try again.</source>
        <translation>Se produjo un error al descargar el archivo. Compruebe que su conexión a internet funciona correctamente e inténtelo de nuevo.</translation>
    </message>
    <message id="fupdater.cmsg_filesdownloaded">
        <source>The files have been downloaded. Click on "update" to close the application and update files. </source>
        <translation>Los archivos se han descargado. Pulse "actualizar" para cerrar la aplicación y actualizar los archivos. </translation>
    </message>
    <message id="fupdater.stupdatingfiles">
        <source>Updating files...</source>
        <translation>Actualizando archivos...</translation>
    </message>
    <message id="fupdater.stupdatesuccess">
        <source>Update completed successfully!</source>
        <translation>¡Actualización completada con éxito!</translation>
    </message>
    <message id="fupdater.stupdatesuccess2">
        <source>Click on "Close" to restart the application.</source>
        <translation>Pulse "Cerrar" para reiniciar la aplicación.</translation>
    </message>
    <message id="fupdater.cmsg_error_executeupdate">
        <source>Error on updating files, please execute manually </source>
        <translation>Error al actualizar los archivos, ejecute manualmente </translation>
    </message>
    <message id="fupdater.cmsg_cancelupdate">
        <source>This will cancel the update</source>
        <translation>Esto cancelará la actualización</translation>
    </message>
    <message id="fupdater.cmsg_systeminstall">
        <source>%1 was installed by the system's package manager. Please update it with the package manager.</source>
        <translation>%1 fue instalado por el gestor de paquetes del sistema. Actualícelo con el gestor de paquetes.</translation>
    </message>
    <message id="fupdater.crefused">
        <source>The update package was refused: %1 The installed version is unchanged.</source>
        <translation>Se rechazó el paquete de actualización: %1 La versión instalada no ha cambiado.</translation>
    </message>
    <message id="fupdater.crefuse_signature">
        <source>it is not signed by the publisher.</source>
        <translation>no está firmado por el editor.</translation>
    </message>
    <message id="fupdater.crefuse_damaged">
        <source>its files do not match their checksums.</source>
        <translation>sus archivos no coinciden con sus sumas de control.</translation>
    </message>
    <message id="fupdater.crefuse_downgrade">
        <source>it is older than the installed version.</source>
        <translation>es más antiguo que la versión instalada.</translation>
    </message>
    <message id="fupdater.crefuse_invalid">
        <source>it is not a valid update package.</source>
        <translation>no es un paquete de actualización válido.</translation>
    </message>
    <message id="fupdater.cinstallfailed">
        <source>The files could not be installed; the installed version is unchanged.</source>
        <translation>No se pudieron instalar los archivos; la versión instalada no ha cambiado.</translation>
    </message>
</context>
<context>
    <name>fPlomoMainWindow notifications</name>
    <message id="fplomomainwindow.stnoticetaskneedsyou">
        <source>A task needs your attention</source>
        <translation>Una tarea requiere su atención</translation>
    </message>
    <message id="fplomomainwindow.stnoticetasklate">
        <source>A task is late</source>
        <translation>Una tarea está retrasada</translation>
    </message>
    <message id="fplomomainwindow.stnoticetasktext">
        <source>%1
%2, due %3</source>
        <translation>%1
%2, vence el %3</translation>
    </message>
    <message id="fplomomainwindow.stnoticeopen">
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message id="fplomomainwindow.stnoticesnooze">
        <source>Snooze</source>
        <translation>Posponer</translation>
    </message>
    <message id="fplomomainwindow.stnoticeseveraltasks">
        <source>%1 tasks need your attention</source>
        <translation>%1 tareas requieren su atención</translation>
    </message>
    <message id="fplomomainwindow.stnoticeseveraltext">
        <source>Open Tarvix™ to see them.</source>
        <translation>Abra Tarvix™ para verlas.</translation>
    </message>
</context>
<context>
    <name>Accessibility: names and descriptions for screen readers</name>
    <message id="fplomomainwindow.sta11yunread">
        <source>%1, unread</source>
        <translation>%1, no leída</translation>
    </message>
    <message id="fplomomainwindow.sta11ytimeleft">
        <source>%1 left</source>
        <translation>quedan %1</translation>
    </message>
    <message id="fplomomainwindow.edtinvite.name">
        <source>E-mail address of the person to invite</source>
        <translation>Dirección de correo de la persona a invitar</translation>
    </message>
    <message id="faddcoworker.clselectedaccounts.name">
        <source>Accounts to add to your network</source>
        <translation>Cuentas que se agregarán a su red</translation>
    </message>
    <message id="faddcoworker.lvincomplete.name">
        <source>People without an account</source>
        <translation>Personas sin cuenta</translation>
    </message>
    <message id="frefusedrows.lvrefused.name">
        <source>Changes the service refused</source>
        <translation>Cambios rechazados por el servicio</translation>
    </message>
    <message id="ftask.edthourstospend.name">
        <source>Hours to spend</source>
        <translation>Horas a dedicar</translation>
    </message>
    <message id="ftask.edtminutestospend.name">
        <source>Minutes to spend</source>
        <translation>Minutos a dedicar</translation>
    </message>
    <message id="fplomomainwindow.edthourstospend.name">
        <source>Hours to spend</source>
        <translation>Horas a dedicar</translation>
    </message>
    <message id="fplomomainwindow.edtminutestospend.name">
        <source>Minutes to spend</source>
        <translation>Minutos a dedicar</translation>
    </message>
    <message id="ftask.lvattachments.description">
        <source>Insert attaches files; Delete removes the selected file; Enter opens it.</source>
        <translation>Insert adjunta archivos; Supr quita el archivo seleccionado; Intro lo abre.</translation>
    </message>
    <message id="fedittask.lvattachments.description">
        <source>Enter opens the selected file or downloads it; Insert attaches files.</source>
        <translation>Intro abre o descarga el archivo seleccionado; Insert adjunta archivos.</translation>
    </message>
    <message id="fplomomainwindow.lblquicktask.description">
        <source>Press Enter or Space to write a quick task.</source>
        <translation>Pulse Intro o Espacio para escribir una tarea rápida.</translation>
    </message>
    <message id="fadvsearch.lvresults.name">
        <source>Users found</source>
        <translation>Usuarios encontrados</translation>
    </message>
    <message id="ftasksearch.lvmytasks.name">
        <source>Tasks found</source>
        <translation>Tareas encontradas</translation>
    </message>
    <message id="ftasksearch.edtexttosearch.name">
        <source>Text to search for</source>
        <translation>Texto a buscar</translation>
    </message>
    <message id="ftaskresult.btnfile.name">
        <source>Choose a file</source>
        <translation>Elegir un archivo</translation>
    </message>
    <message id="foutlookcontacts.lbcontacts.name">
        <source>Contacts</source>
        <translation>Contactos</translation>
    </message>
    <message id="fproposal.edthourstospend.name">
        <source>Hours to spend</source>
        <translation>Horas a dedicar</translation>
    </message>
    <message id="fproposal.edtminutestospend.name">
        <source>Minutes to spend</source>
        <translation>Minutos a dedicar</translation>
    </message>
    <message id="frecurrenttask.edhourstospend.name">
        <source>Hours to spend</source>
        <translation>Horas a dedicar</translation>
    </message>
    <message id="frecurrenttask.edminutestospend.name">
        <source>Minutes to spend</source>
        <translation>Minutos a dedicar</translation>
    </message>
    <message id="foptions.edtdefhours.name">
        <source>Default hours to spend</source>
        <translation>Horas a dedicar predeterminadas</translation>
    </message>
    <message id="foptions.edtdefminutes.name">
        <source>Default minutes to spend</source>
        <translation>Minutos a dedicar predeterminados</translation>
    </message>
    <message id="foptions.edtchecknewtasksperiod.name">
        <source>Minutes between checks for new tasks and changes</source>
        <translation>Minutos entre comprobaciones de tareas nuevas y cambios</translation>
    </message>
    <message id="frecurrenttask.eddaily.name">
        <source>Repeat every how many days</source>
        <translation>Repetir cada cuántos días</translation>
    </message>
    <message id="frecurrenttask.edweekly.name">
        <source>Repeat every how many weeks</source>
        <translation>Repetir cada cuántas semanas</translation>
    </message>
    <message id="frecurrenttask.lbxweekly.name">
        <source>Weekdays</source>
        <translation>Días de la semana</translation>
    </message>
    <message id="frecurrenttask.lbxweekly.description">
        <source>Ctrl + Space selects more than one day.</source>
        <translation>Ctrl + Espacio selecciona más de un día.</translation>
    </message>
    <message id="frecurrenttask.cbxmonthlya.name">
        <source>Day of the month</source>
        <translation>Día del mes</translation>
    </message>
    <message id="frecurrenttask.edmonthlya.name">
        <source>Repeat every how many months</source>
        <translation>Repetir cada cuántos meses</translation>
    </message>
    <message id="frecurrenttask.cbxmonthlybcardinal.name">
        <source>Which week of the month</source>
        <translation>Qué semana del mes</translation>
    </message>
    <message id="frecurrenttask.cbxmonthlybday.name">
        <source>Day of the week</source>
        <translation>Día de la semana</translation>
    </message>
    <message id="frecurrenttask.edmonthlyb.name">
        <source>Repeat every how many months</source>
        <translation>Repetir cada cuántos meses</translation>
    </message>
    <message id="frecurrenttask.cbxanuallyamonth.name">
        <source>Month</source>
        <translation>Mes</translation>
    </message>
    <message id="frecurrenttask.cbxanuallyaday.name">
        <source>Day of the month</source>
        <translation>Día del mes</translation>
    </message>
    <message id="frecurrenttask.cbxanuallybcardinal.name">
        <source>Which week of the month</source>
        <translation>Qué semana del mes</translation>
    </message>
    <message id="frecurrenttask.cbxanuallybday.name">
        <source>Day of the week</source>
        <translation>Día de la semana</translation>
    </message>
    <message id="frecurrenttask.cbxanuallybmonth.name">
        <source>Month</source>
        <translation>Mes</translation>
    </message>
    <message id="frecurrenttask.dtrepstartat.name">
        <source>Starting date</source>
        <translation>Fecha de inicio</translation>
    </message>
    <message id="frecurrenttask.edrependafter.name">
        <source>Number of repetitions</source>
        <translation>Número de repeticiones</translation>
    </message>
    <message id="frecurrenttask.dtrependexactdate.name">
        <source>End date</source>
        <translation>Fecha de fin</translation>
    </message>
    <message id="frecurrenttask.eddaysbefore.name">
        <source>Days before the due date to deposit the task</source>
        <translation>Días antes del vencimiento para depositar la tarea</translation>
    </message>
    <message id="fmanagecoworkers.lvcoworkers.name">
        <source>Co-workers</source>
        <translation>Compañeros de trabajo</translation>
    </message>
    <message id="fcoworkerlistchanges.lvcoworkers.name">
        <source>Changes of your co-workers</source>
        <translation>Cambios de sus compañeros de trabajo</translation>
    </message>
    <message id="ftask.lvattachments.name">
        <source>Files to attach</source>
        <translation>Archivos a adjuntar</translation>
    </message>
    <message id="fedittask.lvattachments.name">
        <source>Attached files</source>
        <translation>Archivos adjuntos</translation>
    </message>
    <message id="foptions.pcoptions.name">
        <source>Configuration Options</source>
        <translation>Opciones de configuración</translation>
    </message>
    <message id="frecurrencesmanager.lvtasks.name">
        <source>Recurrent tasks</source>
        <translation>Tareas recurrentes</translation>
    </message>
</context>
<context>
    <name>fCoworkerProfile</name>
    <message id="fcoworkerprofile.caption">
        <source>User Profile</source>
        <translation>Perfil de usuario</translation>
    </message>
    <message id="fcoworkerprofile.stnotmyprfl">
        <source>Profile: </source>
        <translation>Perfil: </translation>
    </message>
    <message id="fcoworkerprofile.lblmail">
        <source>E-mail</source>
        <translation>Correo electrónico</translation>
    </message>
    <message id="fcoworkerprofile.lblfirstname">
        <source>First Name</source>
        <translation>Nombre</translation>
    </message>
    <message id="fcoworkerprofile.lbllastname">
        <source>Last Name</source>
        <translation>Apellido</translation>
    </message>
    <message id="fcoworkerprofile.lblinitials">
        <source>Initials</source>
        <translation>Iniciales</translation>
    </message>
    <message id="fcoworkerprofile.lblcompany">
        <source>Company</source>
        <translation>Empresa</translation>
    </message>
    <message id="fcoworkerprofile.lbladdress">
        <source>Address</source>
        <translation>Dirección</translation>
    </message>
    <message id="fcoworkerprofile.lblcity">
        <source>City</source>
        <translation>Ciudad</translation>
    </message>
    <message id="fcoworkerprofile.lbltelephone">
        <source>Telephone</source>
        <translation>Teléfono</translation>
    </message>
    <message id="fcoworkerprofile.lblmobile">
        <source>Mobile</source>
        <translation>Móvil</translation>
    </message>
    <message id="fcoworkerprofile.lblwebpage">
        <source>Web Page</source>
        <translation>Página web</translation>
    </message>
    <message id="fcoworkerprofile.btnclose">
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>fHelp</name>
    <message id="fhelp.caption">
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message id="fhelp.stnohelppage">
        <source>The help page %1 is not installed.</source>
        <translation>La página de ayuda %1 no está instalada.</translation>
    </message>
    <message id="fhelp.stnobrowser">
        <source>No web browser could be started, so the page could not be opened.</source>
        <translation>No se pudo iniciar ningún navegador web, por lo que la página no se pudo abrir.</translation>
    </message>
</context>
<context>
    <name>fTaskReport</name>
    <message id="ftaskreport.stpage">
        <source>Page %1</source>
        <translation>Página %1</translation>
    </message>
    <message id="ftaskreport.stcoluser">
        <source>User</source>
        <translation>Usuario</translation>
    </message>
    <message id="ftaskreport.stcolnote">
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message id="ftaskreport.stcolnotedate">
        <source>Note Date</source>
        <translation>Fecha de la nota</translation>
    </message>
</context>
<context>
    <name>fPrintConfiguration</name>
    <message id="fprintconfiguration.stprinting">
        <source>Printing. Please wait...</source>
        <translation>Imprimiendo. Por favor espere...</translation>
    </message>
</context>
</TS>
