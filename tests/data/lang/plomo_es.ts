<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en_US">
<context>
    <name>fTest</name>
    <message id="dtmappdata.stlanguagename">
        <source>English</source>
        <translation>Español</translation>
    </message>
    <message id="ftest.caption">
        <source>Test Window</source>
        <translation>Ventana de prueba</translation>
    </message>
    <message id="ftest.lblname">
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message id="ftest.btnok">
        <source>&amp;Ok</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message id="ftest.chkremember">
        <source>Remember me</source>
        <translation>Recordarme</translation>
    </message>
    <message id="ftest.rbmanual">
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message id="ftest.grpoptions">
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message id="ftest.tsfirst">
        <source>First Page</source>
        <translation>Primera página</translation>
    </message>
    <message id="ftest.mnufile">
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message id="ftest.actgo">
        <source>Go</source>
        <translation>Ir</translation>
    </message>
    <message id="ftest.actgo.hint">
        <source>Start now</source>
        <translation>Empezar ahora</translation>
    </message>
    <message id="ftest.cmbdays.items">
        <source>Monday
Tuesday</source>
        <translation>Lunes
Martes</translation>
    </message>
    <message id="ftest.stgreeting">
        <source>Hello</source>
        <translation>Hola</translation>
    </message>
    <message id="ftest.stemptyingerman">
        <source>Only English here</source>
        <translation>Sólo inglés aquí</translation>
    </message>
    <message id="ftest.stmissingingerman">
        <source>Not in German</source>
        <translation>No en alemán</translation>
    </message>
    <message id="fchild.lblname">
        <source>Child name</source>
        <translation>Nombre del hijo</translation>
    </message>
</context>
</TS>
