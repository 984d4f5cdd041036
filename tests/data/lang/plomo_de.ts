<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>fTest</name>
    <message id="dtmappdata.stlanguagename">
        <source>English</source>
        <translation>Deutsch</translation>
    </message>
    <message id="ftest.caption">
        <source>Test Window</source>
        <translation>Testfenster</translation>
    </message>
    <message id="ftest.lblname">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="ftest.btnok">
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message id="ftest.chkremember">
        <source>Remember me</source>
        <translation>Angemeldet bleiben</translation>
    </message>
    <message id="ftest.rbmanual">
        <source>Manual</source>
        <translation>Manuell</translation>
    </message>
    <message id="ftest.grpoptions">
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message id="ftest.tsfirst">
        <source>First Page</source>
        <translation>Erste Seite</translation>
    </message>
    <message id="ftest.mnufile">
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message id="ftest.actgo">
        <source>Go</source>
        <translation>Los</translation>
    </message>
    <message id="ftest.actgo.hint">
        <source>Start now</source>
        <translation>Jetzt starten</translation>
    </message>
    <message id="ftest.cmbdays.items">
        <source>Monday
Tuesday</source>
        <translation>Montag
Dienstag</translation>
    </message>
    <message id="ftest.stgreeting">
        <source>Hello</source>
        <translation>Hallo</translation>
    </message>
    <message id="ftest.stemptyingerman">
        <source>Only English here</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="fchild.lblname">
        <source>Child name</source>
        <translation>Name des Kindes</translation>
    </message>
</context>
</TS>
