#pragma once

#include "db/Database.h"
#include "host/Idiomas.h"

#include <QObject>

// The shared connection "Data_Base" and the language of the library.
class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject *owner = nullptr);
    ~TDataModule_Library() override;

    db::Database Database1{QStringLiteral("Data_Base")};
    host::DespachanteIdiomas siLangDispatcher_Main;

    // Opens a connection of the library's own from the settings file ([database] section),
    // used when no host hands over its connection.
    void abreConexaoPropria();

private:
    void DataModuleCreate();
    void Database1AfterConnect(db::Database &db);
};

extern TDataModule_Library *DataModule_Library;
