<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TF_Pallet</name>
    <message>
        <source>Manutenção Pallet</source>
        <translation>Pallet Maintenance</translation>
    </message>
</context>
<context>
    <name>Ex_F_Pallet</name>
    <message>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server date/time is very different from the local computer's.</translation>
    </message>
</context>
</TS>
