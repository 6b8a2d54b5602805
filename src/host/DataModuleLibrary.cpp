#include "host/DataModuleLibrary.h"

#include "db/Query.h"
#include "platform/Configuracao.h"

TDataModule_Library *DataModule_Library = nullptr;

TDataModule_Library::TDataModule_Library(QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    siLangDispatcher_Main.setObjectName(QStringLiteral("siLangDispatcher_Main"));
    Database1.afterConnect = [this](db::Database &db) { Database1AfterConnect(db); };
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library()
{
    // Closing never finishes an adopted host handle.
    Database1.close();
}

void TDataModule_Library::DataModuleCreate()
{
    // The UI component localizer file has no counterpart here: Qt's own texts follow the
    // active translation.
}

void TDataModule_Library::abreConexaoPropria()
{
    using platform::Configuracao;
    Database1.close();
    Database1.setConnectionString(Configuracao::texto(QStringLiteral("database/conninfo")));
    Database1.setPassword(Configuracao::texto(QStringLiteral("database/password")));
    QStringList params;
    const QString empresa = Configuracao::texto(QStringLiteral("database/default_company"));
    if (!empresa.isEmpty())
        params << QStringLiteral("DEFAULT COMPANY=") + empresa;
    Database1.setParams(params);
    Database1.open();
}

void TDataModule_Library::Database1AfterConnect(db::Database &db)
{
    // 1. The application role. The server grants it by membership, so no role password
    //    is involved.
    const QString papel = platform::Configuracao::texto(QStringLiteral("database/role"),
                                                        QStringLiteral("orvex_user"));
    if (!papel.isEmpty()) {
        db::Query q(nullptr, db.name());
        q.setSql(QStringLiteral("select set_config('role', :papel, false)"));
        q.paramByName(QStringLiteral("papel")).setValue(papel);
        q.setReusePrepared(false);
        q.execSql();
    }
    // 2. Session date and number formats.
    db::Query nls(nullptr, db.name());
    nls.setSql(QStringLiteral("CALL orvex.set_nls_parameters()"));
    nls.setReusePrepared(false);
    nls.execSql();
    // 3. Company of the session: "DEFAULT COMPANY", 1 when missing or not a number.
    bool ok = false;
    double empresa = db.param(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&ok);
    if (!ok)
        empresa = 1;
    db::Query emp(nullptr, db.name());
    emp.setSql(QStringLiteral("CALL pkg_orvex.set_empresa(:empresa)"));
    emp.paramByName(QStringLiteral("empresa")).setValue(empresa);
    emp.execSql();
}
