<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>fTest</name>
    <message id="dtmappdata.stlanguagename">
        <source>English</source>
        <translation>English</translation>
    </message>
    <message id="ftest.caption">
        <source>Test Window</source>
        <translation>Test Window</translation>
    </message>
    <message id="ftest.lblname">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="ftest.btnok">
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message id="ftest.chkremember">
        <source>Remember me</source>
        <translation>Remember me</translation>
    </message>
    <message id="ftest.rbmanual">
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message id="ftest.grpoptions">
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message id="ftest.tsfirst">
        <source>First Page</source>
        <translation>First Page</translation>
    </message>
    <message id="ftest.mnufile">
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message id="ftest.actgo">
        <source>Go</source>
        <translation>Go</translation>
    </message>
    <message id="ftest.actgo.hint">
        <source>Start now</source>
        <translation>Start now</translation>
    </message>
    <message id="ftest.cmbdays.items">
        <source>Monday
Tuesday</source>
        <translation>Monday
Tuesday</translation>
    </message>
    <message id="ftest.stgreeting">
        <source>Hello</source>
        <translation>Hello</translation>
    </message>
    <message id="ftest.stemptyingerman">
        <source>Only English here</source>
        <translation>Only English here</translation>
    </message>
    <message id="ftest.stmissingingerman">
        <source>Not in German</source>
        <translation>Not in German</translation>
    </message>
    <message id="fchild.lblname">
        <source>Child name</source>
        <translation>Child name</translation>
    </message>
</context>
</TS>
