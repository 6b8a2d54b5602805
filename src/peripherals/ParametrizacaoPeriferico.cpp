/*
 * Reads a station's peripheral configuration from the database into one TParametrizacaoPeriferico,
 * and turns configuration texts into parity, flow-control and port values. The query joins the
 * station row of parametro_balanca with its scale items and their model; where both tables hold a
 * column, coalesce prefers the item's value. Either the requested item or the default one is
 * selected, and the first row in item order is taken. Null or missing fields become 0, 0.0 or
 * empty text through the small readers, so a blank field reads like a zero. Without any row the
 * default value comes back and Parametrizado is not set.
 */
#include "peripherals/ParametrizacaoPeriferico.h"

#include "db/Query.h"

#include <cmath>

namespace perifericos {

TParidadePeriferico ParidadeDoTexto(const QString &texto)
{
    // Upper-cased first, so "par" and "Par" both match; only the accented "ÍMPAR" maps to ppImpar,
    // and any other text, empty included, gives ppEspaco.
    const QString t = texto.toUpper();
    if (t == QLatin1String("NENHUM"))
        return ppNenhum;
    if (t == QLatin1String("PAR"))
        return ppPar;
    if (t == QStringLiteral("ÍMPAR"))
        return ppImpar;
    if (t == QLatin1String("MARCA"))
        return ppMarca;
    return ppEspaco;
}

TControleFluxo ControleFluxoDoTexto(const QString &texto)
{
    // Unknown or empty text gives cfNenhum.
    const QString t = texto.toUpper();
    if (t == QLatin1String("HARDWARE"))
        return cfHardware;
    if (t == QLatin1String("SOFTWARE"))
        return cfSoftware;
    return cfNenhum;
}

namespace {

// Numbers come back as double; whole fields round the way the station always did
// (to the nearest, halves to even).
int inteiro(const db::Query &q, const char *campo)
{
    const QVariant v = q.fieldByName(QLatin1String(campo));
    // An absent field and an SQL null both read as 0.
    if (!v.isValid() || v.isNull())
        return 0;
    // Text that is not a number converts to 0; under the default rounding mode 2.5 gives 2 and 3.5
    // gives 4.
    return int(std::nearbyint(v.toDouble()));
}

double real(const db::Query &q, const char *campo)
{
    const QVariant v = q.fieldByName(QLatin1String(campo));
    return v.isValid() && !v.isNull() ? v.toDouble() : 0.0;
}

QString texto(const db::Query &q, const char *campo)
{
    const QVariant v = q.fieldByName(QLatin1String(campo));
    // Null and absent fields become an empty, null QString.
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

QString maiusculo(const db::Query &q, const char *campo)
{
    // Used for the model and routine names, which EscolheRotina compares in upper case.
    return texto(q, campo).toUpper();
}

QString porta(const db::Query &q, const char *campo)
{
    // Port fields go through NomePortaConfigurada, so every port name is trimmed and normalized
    // the same way.
    return NomePortaConfigurada(texto(q, campo));
}

// Each coalesce takes the item row's value when it is not null, and the station row's value
// otherwise; the send-form and weighing-sequence columns fall back to the model instead. Left
// joins keep a station without items: then every pbi and b column is null and only the station's
// values remain. The text is completed at run time with the item filter and the ordering.
const char *const sqlParametros = R"SQL(/*ROTINASBALANCA*/
select coalesce(b.nome_modelo_balanca, p.balanca) as nome_modelo_balanca,
       b.rotina,
       coalesce(pbi.armazena_buffer, p.armazena_buffer) as armazena_buffer,
       coalesce(pbi.porta, p.porta) as porta,
       coalesce(pbi.sleep, p.sleep) as sleep,
       coalesce(pbi.caracter_estab, p.caracter_estab) as caracter_estab,
       coalesce(pbi.caracter_zerada, p.caracter_zerada) as caracter_zerada,
       coalesce(pbi.mascara_string_peso, p.mascara_string_peso) as mascara_string_peso,
       coalesce(pbi.utiliza_estabilizacao_balanca, p.utiliza_estabilizacao_balanca) as utiliza_estabilizacao_balanca,
       p.utiliza_estabilizacao_balancao,
       pbi.tamanho_buffer,
       coalesce(pbi.tamanho_string, p.tamanho_string) as tamanho_string,
       coalesce(pbi.numero_decimais, p.numero_decimais) as numero_decimais,
       coalesce(pbi.inicio_string, p.inicio_string) as inicio_string,
       coalesce(pbi.fim_string, p.fim_string) as fim_string,
       coalesce(pbi.posicoes_peso, p.posicoes_peso) as posicoes_peso,
       coalesce(pbi.posicoes_estab, p.posicoes_estab) as posicoes_estab,
       coalesce(pbi.quantidade_verificacao_peso, p.quantidade_verificacao_peso) as quantidade_verificacao_peso,
       coalesce(pbi.variacao_verificacao_peso, p.variacao_verificacao_peso) as variacao_verificacao_peso,
       coalesce(pbi.bits_segundos, p.bits_segundos) as bits_segundos,
       coalesce(pbi.bits_dados, p.bits_dados) as bits_dados,
       coalesce(pbi.bits_parada, p.bits_parada) as bits_parada,
       coalesce(pbi.paridade, p.paridade) as paridade,
       coalesce(pbi.controle_fluxo, p.controle_fluxo) as controle_fluxo,
       coalesce(pbi.intervalo_peso, p.intervalo_peso) as intervalo_peso,
       coalesce(pbi.casas_decimais_arredonda_peso, p.casas_decimais_arredonda_peso) as casas_decimais_arredonda_peso,
       p.porta_leitor, p.tipo_leitor, p.string_inicio_leitor, p.string_fim_leitor,
       p.bits_segundos_leitor, p.bits_dados_leitor, p.bits_parada_leitor,
       p.paridade_leitor, p.controle_fluxo_leitor, p.enviar_feedback_leitor_serial,
       coalesce(pbi.forma_envio_peso, b.forma_envio_peso) as forma_envio_peso,
       coalesce(pbi.posicao_inicio_seq_pesagem, b.posicao_inicio_seq_pesagem) as posicao_inicio_seq_pesagem,
       coalesce(pbi.tamanho_seq_pesagem, b.tamanho_seq_pesagem) as tamanho_seq_pesagem,
       p.ativa_leitor_2, p.porta_leitor_2, p.tipo_leitor_2,
       p.string_inicio_leitor_2, p.string_fim_leitor_2,
       p.bits_segundos_leitor_2, p.bits_dados_leitor_2, p.bits_parada_leitor_2,
       p.paridade_leitor_2, p.controle_fluxo_leitor_2, p.env_feedback_leitor_serial_2,
       p.tamanho_string_leitor_2,
       p.porta_leitor_ph, p.tipo_leitor_ph, p.bits_segundos_leitor_ph, p.bits_dados_leitor_ph,
       p.bits_parada_leitor_ph, p.paridade_leitor_ph, p.controle_fluxo_leitor_ph,
       p.utiliza_leitor_ph, p.string_inicio_leitor_ph, p.string_fim_leitor_ph,
       p.tamanho_medicao_ph, p.posicao_inicio_medicao_ph, p.numero_decimais_medicao_ph,
       p.tamanho_string_leitor_ph,
       p.usa_spool_impressao_etiqueta, p.terminal_sem_porta_serial, p.utiliza_rfid,
       p.equip_clas_utiliza, p.equip_clas_confirmacao_auto,
       p.equip_clas_carc_ini_str, p.equip_clas_carc_fim_str, p.equip_clas_porta,
       p.equip_clas_bits_segundos, p.equip_clas_bits_dados, p.equip_clas_bits_parada,
       p.equip_clas_paridade, p.equip_clas_controle_fluxo,
       p.equip_clas_inicio_toucinho, p.equip_clas_tamanho_toucinho,
       p.equip_clas_inicio_lombo, p.equip_clas_tamanho_lombo,
       p.equip_clas_inicio_pcm, p.equip_clas_tamanho_pcm,
       pbi.comando_leitura_balanca, pbi.protocolo_captura_peso,
       p.trocar_prod_balanca_zerada, p.porta_impressora_1, p.porta_impressora_2,
       pbi.comunicacao, pbi.ip, pbi.ip_porta, p.terminal_dif,
       pbi.detectar_porta_serial, pbi.id_parametro_balanca_item, p.id_parametro_balanca
  from orvex_pcp.parametro_balanca p
  left join orvex_pcp.parametro_balanca_item pbi on pbi.id_parametro_balanca = p.id_parametro_balanca
  left join orvex_pcp.balanca b on b.id_balanca = pbi.id_balanca
 where p.estacao = :nome_estacao
   and p.codigo_empresa = :codigo_empresa
)SQL";

} // namespace

TParametrizacaoPeriferico CarregaParametrosPeriferico(int codigoEmpresa, const QString &nomeEstacao,
                                                       const QVariant &itemBalanca)
{
    TParametrizacaoPeriferico r;
    // An invalid or null item asks for the default item.
    const bool comItem = itemBalanca.isValid() && !itemBalanca.isNull();

    // The query runs on the connection named Data_Base, with no owner.
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    QString sql = QString::fromLatin1(sqlParametros);
    // With an item, exactly that item is selected, and nothing comes back if it belongs to another
    // station. Without one, items flagged padrao 1 are kept, and so are rows whose padrao is null,
    // which includes a station with no item at all.
    if (comItem)
        sql += QStringLiteral("   and pbi.id_parametro_balanca_item = :item_balanca\n");
    else
        sql += QStringLiteral("   and coalesce(pbi.padrao, 1) = 1\n");
    // The first row is the one taken; the order keeps it the same on every run.
    sql += QStringLiteral(" order by pbi.id_parametro_balanca_item");
    q.setSql(sql);
    // The station name and company code limit the rows to this station; the name is passed exactly
    // as received, with no trimming or case change.
    q.paramByName(QStringLiteral("nome_estacao")).setValue(nomeEstacao);
    q.paramByName(QStringLiteral("nome_estacao")).setDataType(db::ParamType::String);
    q.paramByName(QStringLiteral("codigo_empresa")).setValue(codigoEmpresa);
    q.paramByName(QStringLiteral("codigo_empresa")).setDataType(db::ParamType::Integer);
    if (comItem) {
        // The item id is rounded to an int the same way as the integer fields.
        q.paramByName(QStringLiteral("item_balanca")).setValue(int(std::nearbyint(itemBalanca.toDouble())));
        q.paramByName(QStringLiteral("item_balanca")).setDataType(db::ParamType::Integer);
    }
    q.open();
    // No matching row: the default-constructed value is returned as it is.
    if (q.isEmpty())
        return r;

    r.Parametrizado = true;
    // Flags stored as numbers are true only at exactly 1, so 2 or -1 read as false.
    r.ArmazenaBuffer = inteiro(q, "armazena_buffer") == 1;
    r.Balanca = maiusculo(q, "nome_modelo_balanca");
    r.TipoRotinaBalanca = maiusculo(q, "rotina");
    // A row without a routine falls back to "G", which EscolheRotina maps to the generic
    // configurable routine.
    if (r.TipoRotinaBalanca.isEmpty())
        r.TipoRotinaBalanca = QStringLiteral("G");
    r.PortaComunicacao = porta(q, "porta");
    r.TempoEspera = inteiro(q, "sleep");
    // Only the first character is kept. An empty field stays empty, and the Digitron reader then
    // treats every frame as unstable.
    r.CaracterEstab = texto(q, "caracter_estab").left(1);
    r.CaracterOsc = texto(q, "caracter_zerada").left(1);
    r.MascaraStringPeso = texto(q, "mascara_string_peso");
    // Enabling flags that are not compared with 1 keep the rounded integer as stored.
    r.UtilizaEstabilizacaoBalanca = inteiro(q, "utiliza_estabilizacao_balanca");
    r.UtilizaEstabilizacaoBalancao = inteiro(q, "utiliza_estabilizacao_balancao");
    // The buffer size comes only from the item row, so with no item it is 0.
    r.TamanhoBuffer = inteiro(q, "tamanho_buffer");
    r.TamanhoString = inteiro(q, "tamanho_string");
    r.NumeroDecimais = inteiro(q, "numero_decimais");
    // Start and end characters are stored as character codes; the readers convert them using the
    // low 16 bits.
    r.CaracterInicio = inteiro(q, "inicio_string");
    r.CaracterFim = inteiro(q, "fim_string");
    r.PosicoesInicioPeso = inteiro(q, "posicoes_peso");
    r.PosicoesInicioEstab = inteiro(q, "posicoes_estab");
    r.QuantidadeVerificacaoPeso = inteiro(q, "quantidade_verificacao_peso");
    r.VariacaoVerificacaoPeso = inteiro(q, "variacao_verificacao_peso");
    r.BitsSegundos = inteiro(q, "bits_segundos");
    r.BitsDados = inteiro(q, "bits_dados");
    // Stop bits are kept fractional so that 1.5 survives; the classifier's stop bits further down
    // are rounded instead.
    r.BitsParada = real(q, "bits_parada");
    r.Paridade = ParidadeDoTexto(texto(q, "paridade"));
    r.ControleFluxo = ControleFluxoDoTexto(texto(q, "controle_fluxo"));
    r.IntervaloPeso = inteiro(q, "intervalo_peso");

    // Reader ports follow the same port-name rule as the scale's port.
    r.PortaComunicacaoLeitor = porta(q, "porta_leitor");
    r.TipoLeitor = texto(q, "tipo_leitor");
    r.StringInicioLeitor = texto(q, "string_inicio_leitor");
    r.StringFimLeitor = texto(q, "string_fim_leitor");
    r.BitsSegundosLeitor = inteiro(q, "bits_segundos_leitor");
    r.BitsDadosLeitor = inteiro(q, "bits_dados_leitor");
    r.BitsParadaLeitor = real(q, "bits_parada_leitor");
    r.ParidadeLeitor = ParidadeDoTexto(texto(q, "paridade_leitor"));
    r.ControleFluxoLeitor = ControleFluxoDoTexto(texto(q, "controle_fluxo_leitor"));
    r.EnviarFeedBackLeitorSerial = inteiro(q, "enviar_feedback_leitor_serial");

    r.FormaEnvioPeso = inteiro(q, "forma_envio_peso");
    r.PosicaoInicioIndicadorPesagem = inteiro(q, "posicao_inicio_seq_pesagem");
    r.TamanhoIndicadorPesagem = inteiro(q, "tamanho_seq_pesagem");

    r.AtivaLeitor2 = inteiro(q, "ativa_leitor_2");
    r.PortaComunicacaoLeitor2 = porta(q, "porta_leitor_2");
    r.TipoLeitor2 = texto(q, "tipo_leitor_2");
    r.StringInicioLeitor2 = texto(q, "string_inicio_leitor_2");
    r.StringFimLeitor2 = texto(q, "string_fim_leitor_2");
    r.BitsSegundosLeitor2 = inteiro(q, "bits_segundos_leitor_2");
    r.BitsDadosLeitor2 = inteiro(q, "bits_dados_leitor_2");
    r.BitsParadaLeitor2 = real(q, "bits_parada_leitor_2");
    r.ParidadeLeitor2 = ParidadeDoTexto(texto(q, "paridade_leitor_2"));
    r.ControleFluxoLeitor2 = ControleFluxoDoTexto(texto(q, "controle_fluxo_leitor_2"));
    r.EnviarFeedBackLeitorSerial2 = inteiro(q, "env_feedback_leitor_serial_2");

    r.PortaComunicacaoLeitorPH = porta(q, "porta_leitor_ph");
    r.TipoLeitorPH = texto(q, "tipo_leitor_ph");
    r.BitsSegundosLeitorPH = inteiro(q, "bits_segundos_leitor_ph");
    r.BitsDadosLeitorPH = inteiro(q, "bits_dados_leitor_ph");
    r.BitsParadaLeitorPH = real(q, "bits_parada_leitor_ph");
    r.ParidadeLeitorPH = ParidadeDoTexto(texto(q, "paridade_leitor_ph"));
    r.ControleFluxoLeitorPH = ControleFluxoDoTexto(texto(q, "controle_fluxo_leitor_ph"));
    r.TerminalPossuiLeitorPH = inteiro(q, "utiliza_leitor_ph");
    r.StringInicioLeitorPH = texto(q, "string_inicio_leitor_ph");
    r.StringFimLeitorPH = texto(q, "string_fim_leitor_ph");
    r.TamanhoMedicaoPH = inteiro(q, "tamanho_medicao_ph");
    r.PosicaoInicioMedicaoPH = inteiro(q, "posicao_inicio_medicao_ph");
    r.NumeroDecimaisMedicaoPH = inteiro(q, "numero_decimais_medicao_ph");

    r.UsaSpoolImpressaoEtiqueta = inteiro(q, "usa_spool_impressao_etiqueta") == 1;
    r.TerminalSemPortaSerial = inteiro(q, "terminal_sem_porta_serial");
    r.utilizaRFID = inteiro(q, "utiliza_rfid");

    r.EquipClasConfirmacaoAuto = inteiro(q, "equip_clas_confirmacao_auto") == 1;
    r.EquipClasCarcIniStr = texto(q, "equip_clas_carc_ini_str");
    r.EquipClasCarcFimStr = texto(q, "equip_clas_carc_fim_str");
    r.EquipClasPortaComunicacao = porta(q, "equip_clas_porta");
    r.EquipClasBitsSegundos = inteiro(q, "equip_clas_bits_segundos");
    r.EquipClasBitsDados = inteiro(q, "equip_clas_bits_dados");
    r.EquipClasBitsParada = inteiro(q, "equip_clas_bits_parada");
    r.EquipClasParidade = ParidadeDoTexto(texto(q, "equip_clas_paridade"));
    r.EquipClasControleFluxo = ControleFluxoDoTexto(texto(q, "equip_clas_controle_fluxo"));
    // Classifier positions and sizes are narrowed to short after rounding.
    r.PosicaoInicialToucinho = short(inteiro(q, "equip_clas_inicio_toucinho"));
    r.TamanhoToucinho = short(inteiro(q, "equip_clas_tamanho_toucinho"));
    r.PosicaoInicialLombo = short(inteiro(q, "equip_clas_inicio_lombo"));
    r.TamanhoLombo = short(inteiro(q, "equip_clas_tamanho_lombo"));
    r.PosicaoCarneMagra = short(inteiro(q, "equip_clas_inicio_pcm"));
    r.TamanhoCarneMagra = short(inteiro(q, "equip_clas_tamanho_pcm"));

    r.ComandoLeituraPrix = short(inteiro(q, "comando_leitura_balanca"));
    // Both protocol fields are filled from the same column, protocolo_captura_peso;
    // ConfiguraBalanca switches the PRT1 protocol on when protocoloBalancaPrix is 1.
    r.protocoloBalancaPrix = short(inteiro(q, "protocolo_captura_peso"));
    r.trocarProdBalancaZerada = short(inteiro(q, "trocar_prod_balanca_zerada"));
    r.protocoloCapturaPeso = short(inteiro(q, "protocolo_captura_peso"));
    r.portaImpressora1 = texto(q, "porta_impressora_1");
    r.portaImpressora2 = texto(q, "porta_impressora_2");
    // The scale's communication mode, address and port come only from the item row, so a station
    // without items leaves them empty or 0.
    r.balancaComunicacao = texto(q, "comunicacao");
    r.balancaIP = texto(q, "ip");
    r.balancaIpPorta = inteiro(q, "ip_porta");
    r.terminalDIF = short(inteiro(q, "terminal_dif"));
    r.detectar_porta_serial = short(inteiro(q, "detectar_porta_serial"));
    // The ids are taken as the query returns them, without the rounding and null-to-zero step of
    // inteiro.
    r.id_parametro_balanca_item = q.fieldByName(QStringLiteral("id_parametro_balanca_item"));
    r.id_parametro_balanca = q.fieldByName(QStringLiteral("id_parametro_balanca"));
    return r;
}

QString NomePortaConfigurada(const QString &texto)
{
    // Trimmed first. Text with a slash, such as "/dev/ttyUSB0", keeps its case, and any other name
    // is upper-cased, so " com3 " becomes "COM3", matching the COMn names the port search builds.
    const QString t = texto.trimmed();
    return t.contains(QLatin1Char('/')) ? t : t.toUpper();
}

} // namespace perifericos
