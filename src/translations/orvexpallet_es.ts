<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>TF_Pallet</name>
    <message>
        <source>Manutenção Pallet</source>
        <translation>Mantenimiento Pallet</translation>
    </message>
</context>
<context>
    <name>Ex_F_Pallet</name>
    <message>
        <source>Aviso</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy diferente de la del computador local.</translation>
    </message>
</context>
</TS>
