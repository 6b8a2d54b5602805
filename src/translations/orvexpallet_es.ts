<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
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
<context>
    <name>Guarda</name>
    <message>
        <source>Erro desconhecido.</source>
        <translation>Error desconocido.</translation>
    </message>
    <message>
        <source>
DETALHE: </source>
        <translation>
DETALLE: </translation>
    </message>
    <message>
        <source>
DICA: </source>
        <translation>
SUGERENCIA: </translation>
    </message>
</context>
<context>
    <name>MontagemPallet</name>
    <message>
        <source>É necessário informar o layout da Etiqueta Pallet corretamente!</source>
        <translation>¡Es necesario informar correctamente el layout de la Etiqueta Pallet!</translation>
    </message>
    <message>
        <source>É necessário informar o layout da Etiqueta Caixa corretamente!</source>
        <translation>¡Es necesario informar correctamente el layout de la Etiqueta Caja!</translation>
    </message>
    <message>
        <source>É necessário informar o Produto!</source>
        <translation>¡Es necesario informar el Producto!</translation>
    </message>
    <message>
        <source>É necessário informar o Cliente!</source>
        <translation>¡Es necesario informar el Cliente!</translation>
    </message>
    <message>
        <source>É necessário informar o Contrato!</source>
        <translation>¡Es necesario informar el Contrato!</translation>
    </message>
    <message>
        <source>O Cliente do contrato (</source>
        <translation>El Cliente del contrato (</translation>
    </message>
    <message>
        <source>) é diferente do cliente informado na Tela(</source>
        <translation>) es diferente del cliente informado en la Pantalla(</translation>
    </message>
    <message>
        <source>Informe apenas 1 cliente!</source>
        <translation>¡Informe solo 1 cliente!</translation>
    </message>
    <message>
        <source>Câmara de Origem Inexistente! </source>
        <translation>¡Cámara de Origen Inexistente! </translation>
    </message>
    <message>
        <source>Destino Abate não cadastrado ou inativo!</source>
        <translation>¡Destino Faena no registrado o inactivo!</translation>
    </message>
    <message>
        <source>O Layout (</source>
        <translation>El Layout (</translation>
    </message>
    <message>
        <source>) encontra-se inativo! Por favor, verifique!</source>
        <translation>) está inactivo! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Usuário sem permissão para montar Pallet Misto!</source>
        <translation>¡Usuario sin permiso para armar Pallet Mixto!</translation>
    </message>
    <message>
        <source>Operação não permitida! Nos parâmetros de produção não está permitido alterar o comportamento de Desmontagem Automática de Pallet.</source>
        <translation>¡Operación no permitida! En los parámetros de producción no está permitido cambiar el comportamiento de Desarme Automático de Pallet.</translation>
    </message>
    <message>
        <source>Operação não permitida! Funcionário sem permissão para alterar o Comportamento de Desmontagem automática de Pallet</source>
        <translation>¡Operación no permitida! Funcionario sin permiso para cambiar el Comportamiento de Desarme automático de Pallet</translation>
    </message>
</context>
<context>
    <name>Perifericos</name>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Erro na Rotina de Pesagem Genérica. Erro:</source>
        <translation>Error en la Rutina de Pesaje Genérica. Error:</translation>
    </message>
    <message>
        <source>Dispositivo desconhecido.
Entre em contato com o suporte técnico!</source>
        <translation>Dispositivo desconocido.
¡Póngase en contacto con el soporte técnico!</translation>
    </message>
    <message>
        <source>Porta de Comunicação parametrizada %1 não existe ou está indisponível.</source>
        <translation>El Puerto de Comunicación configurado %1 no existe o no está disponible.</translation>
    </message>
    <message>
        <source>A porta de comunicação %1 não pode ser aberta com a configuração parametrizada: %2</source>
        <translation>El puerto de comunicación %1 no se puede abrir con la configuración establecida: %2</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta de comunicação %1 (%2) com a configuração parametrizada: %3</source>
        <translation>No fue posible abrir el puerto de comunicación %1 (%2) con la configuración establecida: %3</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta de comunicação &quot;%1
%2</source>
        <translation>No fue posible abrir el puerto de comunicación &quot;%1
%2</translation>
    </message>
    <message>
        <source>Leitor Serial parametrizado %1 não existe ou está indisponível.</source>
        <translation>El Lector Serie configurado %1 no existe o no está disponible.</translation>
    </message>
    <message>
        <source>Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!</source>
        <translation>¡Atención! ¡Balanza no encontrada! ¡Verifique que la Balanza esté encendida y conectada a la Estación de Trabajo!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
</context>
<context>
    <name>PortaSerial</name>
    <message>
        <source>1,5 bits de parada não são suportados por este sistema.</source>
        <translation>Este sistema no admite 1,5 bits de parada.</translation>
    </message>
</context>
<context>
    <name>Relatorio</name>
    <message>
        <source>Não foi possível iniciar a impressão do relatório.</source>
        <translation>No fue posible iniciar la impresión del informe.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1.</source>
        <translation>No fue posible guardar el archivo %1.</translation>
    </message>
</context>
<context>
    <name>RelatorioTabela</name>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Pág.:</translation>
    </message>
</context>
<context>
    <name>RelatorioVisualizador</name>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
</context>
<context>
    <name>Rotinas</name>
    <message>
        <source>Nome inválido: %1 (%2).</source>
        <translation>Nombre inválido: %1 (%2).</translation>
    </message>
    <message>
        <source>Tabela ou coluna não existe: %1 (%2).</source>
        <translation>La tabla o columna no existe: %1 (%2).</translation>
    </message>
    <message>
        <source>Tipo de dado inválido!</source>
        <translation>¡Tipo de dato inválido!</translation>
    </message>
</context>
<context>
    <name>SimuladorBalanca</name>
    <message>
        <source>Teclas: peso + Enter define o peso, c coloca uma caixa, r retira, o oscila, s estabiliza, q sai.</source>
        <translation>Teclas: peso + Enter define el peso, c pone una caja, r la quita, o oscila, s estabiliza, q sale.</translation>
    </message>
    <message>
        <source>estável</source>
        <translation>estable</translation>
    </message>
    <message>
        <source>oscilando</source>
        <translation>oscilando</translation>
    </message>
    <message>
        <source>Peso: %1 kg, %2</source>
        <translation>Peso: %1 kg, %2</translation>
    </message>
    <message>
        <source>Peso inválido: %1</source>
        <translation>Peso inválido: %1</translation>
    </message>
    <message>
        <source>Balança simulada (%1) em %2</source>
        <translation>Balanza simulada (%1) en %2</translation>
    </message>
    <message>
        <source>Balança simulada (%1) na porta TCP %2</source>
        <translation>Balanza simulada (%1) en el puerto TCP %2</translation>
    </message>
    <message>
        <source>Protocolo desconhecido: %1. Use um de: %2</source>
        <translation>Protocolo desconocido: %1. Use uno de: %2</translation>
    </message>
    <message>
        <source>Escolha --pty ou --tcp PORTA.</source>
        <translation>Elija --pty o --tcp PUERTO.</translation>
    </message>
    <message>
        <source>Não foi possível abrir um pseudoterminal: %1</source>
        <translation>No se pudo abrir un pseudoterminal: %1</translation>
    </message>
    <message>
        <source>Não foi possível ouvir na porta TCP %1: %2</source>
        <translation>No se pudo escuchar en el puerto TCP %1: %2</translation>
    </message>
    <message>
        <source>Esta balança só responde quando a estação pede o peso.</source>
        <translation>Esta balanza solo responde cuando la estación pide el peso.</translation>
    </message>
    <message>
        <source>Balança simulada para a estação de produção, sem equipamento.</source>
        <translation>Balanza simulada para la estación de producción, sin equipo.</translation>
    </message>
    <message>
        <source>Protocolo da balança: %1.</source>
        <translation>Protocolo de la balanza: %1.</translation>
    </message>
    <message>
        <source>Fala por um pseudoterminal (mostra o caminho a configurar como porta).</source>
        <translation>Habla por un pseudoterminal (muestra la ruta a configurar como puerto).</translation>
    </message>
    <message>
        <source>Fala numa porta TCP.</source>
        <translation>Habla en un puerto TCP.</translation>
    </message>
    <message>
        <source>Peso inicial em kg.</source>
        <translation>Peso inicial en kg.</translation>
    </message>
    <message>
        <source>Peso da caixa da tecla c, em kg.</source>
        <translation>Peso de la caja de la tecla c, en kg.</translation>
    </message>
    <message>
        <source>Milissegundos entre os quadros.</source>
        <translation>Milisegundos entre las tramas.</translation>
    </message>
    <message>
        <source>Manda bytes de ruído entre os quadros.</source>
        <translation>Envía bytes de ruido entre las tramas.</translation>
    </message>
    <message>
        <source>Manda cada quadro em duas partes.</source>
        <translation>Envía cada trama en dos partes.</translation>
    </message>
    <message>
        <source>Idioma das mensagens: 1 português, 2 espanhol, 3 inglês.</source>
        <translation>Idioma de los mensajes: 1 portugués, 2 español, 3 inglés.</translation>
    </message>
    <message>
        <source>Com --pty: cria também este link simbólico para o pseudoterminal (removido ao sair).</source>
        <translation>Con --pty: crea también este enlace simbólico al pseudoterminal (se elimina al salir).</translation>
    </message>
    <message>
        <source>Não foi possível criar o link %1.</source>
        <translation>No fue posible crear el enlace %1.</translation>
    </message>
</context>
<context>
    <name>SimuladorLeitor</name>
    <message>
        <source>Leitor de código de barras serial em vez de balança: cada linha digitada é um código lido.</source>
        <translation>Lector de código de barras serial en lugar de balanza: cada línea escrita es un código leído.</translation>
    </message>
    <message>
        <source>Com --leitor: texto antes de cada código (\r, \n, \t, \xHH).</source>
        <translation>Con --leitor: texto antes de cada código (\r, \n, \t, \xHH).</translation>
    </message>
    <message>
        <source>Com --leitor: texto depois de cada código (\r\n).</source>
        <translation>Con --leitor: texto después de cada código (\r\n).</translation>
    </message>
    <message>
        <source>Texto inválido: %1</source>
        <translation>Texto inválido: %1</translation>
    </message>
    <message>
        <source>Leitor simulado em %1</source>
        <translation>Lector simulado en %1</translation>
    </message>
    <message>
        <source>Leitor simulado na porta TCP %1</source>
        <translation>Lector simulado en el puerto TCP %1</translation>
    </message>
    <message>
        <source>Digite um código e Enter para lê-lo.</source>
        <translation>Escriba un código y Enter para leerlo.</translation>
    </message>
    <message>
        <source>Lido: %1</source>
        <translation>Leído: %1</translation>
    </message>
</context>
<context>
    <name>TF_ConsultaEtiqueta</name>
    <message>
        <source>Consulta Etiqueta</source>
        <translation>Consulta Etiqueta</translation>
    </message>
    <message>
        <source>&lt;F10&gt; &amp;Sair</source>
        <translation>&lt;F10&gt; &amp;Salir</translation>
    </message>
    <message>
        <source>&lt;F9&gt; &amp;Localizar</source>
        <translation>&lt;F9&gt; &amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza Etiqueta</source>
        <translation>Localiza Etiqueta</translation>
    </message>
    <message>
        <source>Detalhes</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>Detalhes Etiqueta</source>
        <translation>Detalles Etiqueta</translation>
    </message>
    <message>
        <source>Leitura</source>
        <translation>Lectura</translation>
    </message>
    <message>
        <source>Informar Manualmente</source>
        <translation>Informar Manualmente</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso Neto</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>Fecha Producción</translation>
    </message>
    <message>
        <source>Data Validade</source>
        <translation>Fecha Vencimiento</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Situação Pallet</source>
        <translation>Situación Pallet</translation>
    </message>
    <message>
        <source>Ordem Produção</source>
        <translation>Orden Producción</translation>
    </message>
    <message>
        <source>SIF</source>
        <translation>SIF</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Emisión</translation>
    </message>
    <message>
        <source>Habilitação</source>
        <translation>Habilitación</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o leitor na porta: </source>
        <translation>No fue posible iniciar el lector en el puerto: </translation>
    </message>
    <message>
        <source>Movimentação de Endereçamento</source>
        <translation>Movimiento de Ubicación</translation>
    </message>
    <message>
        <source>Data Entrada</source>
        <translation>Fecha Entrada</translation>
    </message>
    <message>
        <source>Data Saída</source>
        <translation>Fecha Salida</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Detalhes Rastreabilidade</source>
        <translation>Detalles Trazabilidad</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Lote / Recepção</source>
        <translation>Lote / Recepción</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
</context>
<context>
    <name>TF_ConsultaPallet</name>
    <message>
        <source>Consulta Pallet</source>
        <translation>Consulta de Pallet</translation>
    </message>
    <message>
        <source>F2-&amp;Sair</source>
        <translation>F2-&amp;Salir</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>ENDEREÇO</source>
        <translation>DIRECCIÓN</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;Todos&gt;</translation>
    </message>
</context>
<context>
    <name>TF_DialogoPortaSerial</name>
    <message>
        <source>Configuração da Porta do Leitor</source>
        <translation>Configuración del Puerto del Lector</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Par</source>
        <translation>Par</translation>
    </message>
    <message>
        <source>Ímpar</source>
        <translation>Impar</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Espaço</source>
        <translation>Espacio</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Velocidade</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>Bits de dados</source>
        <translation>Bits de datos</translation>
    </message>
    <message>
        <source>Paridade</source>
        <translation>Paridad</translation>
    </message>
    <message>
        <source>Bits de parada</source>
        <translation>Bits de parada</translation>
    </message>
    <message>
        <source>Controle de fluxo</source>
        <translation>Control de flujo</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>TF_EnderecamentoCaixaTransferencia</name>
    <message>
        <source>Transferir de Câmara</source>
        <translation>Transferir de Cámara</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>&amp;Transferir</source>
        <translation>&amp;Transferir</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Caixas</source>
        <translation>Cajas</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Número Caixa</source>
        <translation>Número Caja</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>Fecha Producción</translation>
    </message>
    <message>
        <source>Data Vencimento</source>
        <translation>Fecha Vencimiento</translation>
    </message>
</context>
<context>
    <name>TF_EnderecamentoPallet</name>
    <message>
        <source>Endereçamento Pallets</source>
        <translation>Ubicación de Pallets</translation>
    </message>
    <message>
        <source>&lt;F1&gt; &amp;Sair</source>
        <translation>&lt;F1&gt; &amp;Salir</translation>
    </message>
    <message>
        <source>&lt;F2&gt; &amp;Consulta</source>
        <translation>&lt;F2&gt; &amp;Consulta</translation>
    </message>
    <message>
        <source>&lt;F8&gt; Configurar</source>
        <translation>&lt;F8&gt; Configurar</translation>
    </message>
    <message>
        <source>CodBar &amp;Manual</source>
        <translation>CodBar &amp;Manual</translation>
    </message>
    <message>
        <source>Operação - F7</source>
        <translation>Operación - F7</translation>
    </message>
    <message>
        <source>Entrada</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Saída</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>F4</source>
        <translation>F4</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>F6</source>
        <translation>F6</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Código de Barras</source>
        <translation>Código de Barras</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Contrato</source>
        <translation>Contrato</translation>
    </message>
    <message>
        <source>Endereço Almoxarifado</source>
        <translation>Dirección Almacén</translation>
    </message>
    <message>
        <source>Qtde Etiquetas</source>
        <translation>Ctd Etiquetas</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o leitor na porta: </source>
        <translation>No fue posible iniciar el lector en el puerto: </translation>
    </message>
    <message>
        <source>Código de Barras - Manual</source>
        <translation>Código de Barras - Manual</translation>
    </message>
    <message>
        <source>CodBar Manual - Código de Barras</source>
        <translation>CodBar Manual - Código de Barras</translation>
    </message>
    <message>
        <source>Código de Barras:</source>
        <translation>Código de Barras:</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetaInternaGRF</name>
    <message>
        <source>Selecionar Pacotes GRF</source>
        <translation>Seleccionar Paquetes GRF</translation>
    </message>
    <message>
        <source>&amp;Arquivos</source>
        <translation>&amp;Archivos</translation>
    </message>
    <message>
        <source>Envia .GRF para a Impressora</source>
        <translation>Envía .GRF a la Impresora</translation>
    </message>
    <message>
        <source>&amp;Porta</source>
        <translation>&amp;Puerto</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Puerto Impresora</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>Pacotes</source>
        <translation>Paquetes</translation>
    </message>
    <message>
        <source>Layouts Utilizados</source>
        <translation>Layouts Utilizados</translation>
    </message>
    <message>
        <source>&amp;Visualizar</source>
        <translation>&amp;Visualizar</translation>
    </message>
    <message>
        <source>Visualizar os gráficos do pacote ou o layout escolhido</source>
        <translation>Ver los gráficos del paquete o el diseño elegido</translation>
    </message>
    <message>
        <source>O layout escolhido não tem etiqueta ZPL para visualizar.</source>
        <translation>El diseño elegido no tiene etiqueta ZPL para visualizar.</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetaInternaGRF_Enviar</name>
    <message>
        <source>Selecionar Arquivos</source>
        <translation>Seleccionar Archivos</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Enviar</translation>
    </message>
    <message>
        <source>Envia .GRF para a Impressora</source>
        <translation>Envía .GRF a la Impresora</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetas</name>
    <message>
        <source>Saída da Produção</source>
        <translation>Salida de la Producción</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Usuário:</source>
        <translation>Usuario:</translation>
    </message>
    <message>
        <source>Saldo &amp;Produção</source>
        <translation>Saldo &amp;Producción</translation>
    </message>
    <message>
        <source>Processo</source>
        <translation>Proceso</translation>
    </message>
    <message>
        <source>Etiqueta O.P(F7)</source>
        <translation>Etiqueta O.P.(F7)</translation>
    </message>
    <message>
        <source>O.P.</source>
        <translation>O.P.</translation>
    </message>
    <message>
        <source>&lt;F2&gt; Produto</source>
        <translation>&lt;F2&gt; Producto</translation>
    </message>
    <message>
        <source>Peças</source>
        <translation>Piezas</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Data Fixa</source>
        <translation>Fecha Fija</translation>
    </message>
    <message>
        <source>Lote:</source>
        <translation>Lote:</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso Neto</translation>
    </message>
    <message>
        <source>Balança</source>
        <translation>Balanza</translation>
    </message>
    <message>
        <source>Conexão com a balança</source>
        <translation>Conexión con la balanza</translation>
    </message>
    <message>
        <source>Leitura</source>
        <translation>Lectura</translation>
    </message>
    <message>
        <source>&amp;Pesagem Automática</source>
        <translation>&amp;Pesaje Automático</translation>
    </message>
    <message>
        <source>Registra a pesagem automaticamente assim que a balança é estabilizada</source>
        <translation>Registra el pesaje automáticamente en cuanto la balanza se estabiliza</translation>
    </message>
    <message>
        <source>Peso Padrão</source>
        <translation>Peso Estándar</translation>
    </message>
    <message>
        <source>Confirma (F5)</source>
        <translation>Confirma (F5)</translation>
    </message>
    <message>
        <source>&lt;F4&gt;Encerrar</source>
        <translation>&lt;F4&gt;Cerrar</translation>
    </message>
    <message>
        <source>&lt;F6&gt; Reabrir </source>
        <translation>&lt;F6&gt; Reabrir </translation>
    </message>
    <message>
        <source>&lt;F5&gt; Confirma</source>
        <translation>&lt;F5&gt; Confirma</translation>
    </message>
    <message>
        <source>Confirma Impressão da Etiqueta</source>
        <translation>Confirma la Impresión de la Etiqueta</translation>
    </message>
    <message>
        <source>&lt;Alt+F9&gt;&amp;Lote</source>
        <translation>&lt;Alt+F9&gt;&amp;Lote</translation>
    </message>
    <message>
        <source>&lt;Alt+F6&gt;Tara</source>
        <translation>&lt;Alt+F6&gt;Tara</translation>
    </message>
    <message>
        <source>&lt;F8&gt; Última Etq</source>
        <translation>&lt;F8&gt; Última Etq</translation>
    </message>
    <message>
        <source>Última Etiqueta</source>
        <translation>Última Etiqueta</translation>
    </message>
    <message>
        <source>&lt;F10&gt;2ª &amp;Via</source>
        <translation>&lt;F10&gt;2ª &amp;Copia</translation>
    </message>
    <message>
        <source>Imprime a Segunda Via da Etiqueta</source>
        <translation>Imprime la Segunda Copia de la Etiqueta</translation>
    </message>
    <message>
        <source>&lt;F11&gt;&amp;Estorno</source>
        <translation>&lt;F11&gt;&amp;Anulación</translation>
    </message>
    <message>
        <source>Estornar Etiqueta</source>
        <translation>Anular Etiqueta</translation>
    </message>
    <message>
        <source>&lt;Alt+F11&gt;&amp;Est. Última</source>
        <translation>&lt;Alt+F11&gt;&amp;Anul. Última</translation>
    </message>
    <message>
        <source>&lt;F9&gt; &amp;Ler Pré-Etiqueta</source>
        <translation>&lt;F9&gt; &amp;Leer Pre-Etiqueta</translation>
    </message>
    <message>
        <source>Carregar GRF</source>
        <translation>Cargar GRF</translation>
    </message>
    <message>
        <source>&lt;F12&gt; Parar</source>
        <translation>&lt;F12&gt; Parar</translation>
    </message>
    <message>
        <source>&lt;F1&gt; Pr&amp;odução</source>
        <translation>&lt;F1&gt; Pr&amp;oducción</translation>
    </message>
    <message>
        <source>Pesquisa Produto</source>
        <translation>Buscar Producto</translation>
    </message>
    <message>
        <source>&amp;Peso Padrão Variável</source>
        <translation>&amp;Peso Estándar Variable</translation>
    </message>
    <message>
        <source>Todos</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>Minha Estação</source>
        <translation>Mi Estación</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Código Produto</source>
        <translation>Código Producto</translation>
    </message>
    <message>
        <source>Mais Produzido</source>
        <translation>Más Producido</translation>
    </message>
    <message>
        <source>Itens a Produzir</source>
        <translation>Ítems a Producir</translation>
    </message>
    <message>
        <source>Classificar por</source>
        <translation>Ordenar por</translation>
    </message>
    <message>
        <source>Cód.</source>
        <translation>Cód.</translation>
    </message>
    <message>
        <source>CX</source>
        <translation>CJ</translation>
    </message>
    <message>
        <source>Produzido</source>
        <translation>Producido</translation>
    </message>
    <message>
        <source>&amp;Múltiplas Etiquetas</source>
        <translation>&amp;Múltiples Etiquetas</translation>
    </message>
    <message>
        <source>Rastreabilidade Peças</source>
        <translation>Trazabilidad Piezas</translation>
    </message>
    <message>
        <source>Produzidas</source>
        <translation>Producidas</translation>
    </message>
    <message>
        <source>Produzidas Grupo</source>
        <translation>Producidas Grupo</translation>
    </message>
    <message>
        <source>Peças Totais</source>
        <translation>Piezas Totales</translation>
    </message>
    <message>
        <source>Restante</source>
        <translation>Restante</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetasAlteraLote</name>
    <message>
        <source>Informe o Lote</source>
        <translation>Informe el Lote</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Pesquisa Produto</source>
        <translation>Búsqueda de Producto</translation>
    </message>
    <message>
        <source>Alterar Definitivo</source>
        <translation>Cambiar Definitivo</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetasLogin</name>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Loga o usuário</source>
        <translation>Inicia la sesión del usuario</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Fecha a tela</source>
        <translation>Cierra la pantalla</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Puerto Impresora</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Processo</source>
        <translation>Proceso</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetasMensagem</name>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetasTara</name>
    <message>
        <source>Informe a Tara...</source>
        <translation>Informe la Tara...</translation>
    </message>
    <message>
        <source>Taras</source>
        <translation>Taras</translation>
    </message>
    <message>
        <source>Embalagem</source>
        <translation>Embalaje</translation>
    </message>
    <message>
        <source>Embalagem Plástica</source>
        <translation>Embalaje Plástico</translation>
    </message>
    <message>
        <source>Embalagem Individual</source>
        <translation>Embalaje Individual</translation>
    </message>
    <message>
        <source>Embalagem Coletiva</source>
        <translation>Embalaje Colectivo</translation>
    </message>
    <message>
        <source>Carretilha</source>
        <translation>Carretilla</translation>
    </message>
    <message>
        <source>Gancheira</source>
        <translation>Gancho</translation>
    </message>
    <message>
        <source>Recipiente Industrial</source>
        <translation>Recipiente Industrial</translation>
    </message>
    <message>
        <source>Recipiente</source>
        <translation>Recipiente</translation>
    </message>
    <message>
        <source>Varas</source>
        <translation>Varas</translation>
    </message>
</context>
<context>
    <name>TF_LoginLiberacaoPesagemDesossa</name>
    <message>
        <source>Login para Liberação</source>
        <translation>Login para Liberación</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Contraseña</translation>
    </message>
</context>
<context>
    <name>TF_MensagemPadrao</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>TF_Pallet</name>
    <message>
        <source>Manutenção Pallet</source>
        <translation>Mantenimiento Pallet</translation>
    </message>
    <message>
        <source>&lt;&amp;F11&gt; Detalhes</source>
        <translation>&lt;&amp;F11&gt; Detalles</translation>
    </message>
    <message>
        <source>Detalhes do pallet</source>
        <translation>Detalles del pallet</translation>
    </message>
    <message>
        <source>&lt;F12&gt; Transfer&amp;ir Câmara</source>
        <translation>&lt;F12&gt; Transfer&amp;ir Cámara</translation>
    </message>
    <message>
        <source>Transferir caixas de câmara</source>
        <translation>Transferir cajas de cámara</translation>
    </message>
    <message>
        <source>Etiq&amp;uetas</source>
        <translation>Etiq&amp;uetas</translation>
    </message>
    <message>
        <source>Etiquetas alocadas no pallet</source>
        <translation>Etiquetas asignadas al pallet</translation>
    </message>
    <message>
        <source>&amp;Pesquisar Pallet</source>
        <translation>&amp;Buscar Pallet</translation>
    </message>
    <message>
        <source>Pesquisar pallets</source>
        <translation>Buscar pallets</translation>
    </message>
    <message>
        <source>CodBar Ma&amp;nual</source>
        <translation>CodBar Ma&amp;nual</translation>
    </message>
    <message>
        <source>Digitar um código de barras</source>
        <translation>Digitar un código de barras</translation>
    </message>
    <message>
        <source>C&amp;onfigurar</source>
        <translation>C&amp;onfigurar</translation>
    </message>
    <message>
        <source>Configurar a porta do leitor</source>
        <translation>Configurar el puerto del lector</translation>
    </message>
    <message>
        <source>Carregar GRF</source>
        <translation>Cargar GRF</translation>
    </message>
    <message>
        <source>Carregar pacotes gráficos</source>
        <translation>Cargar paquetes gráficos</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Contrato</source>
        <translation>Contrato</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Qtde Mínima</source>
        <translation>Cant. Mínima</translation>
    </message>
    <message>
        <source>Qtde Caixa</source>
        <translation>Cant. Cajas</translation>
    </message>
    <message>
        <source>Restante</source>
        <translation>Restante</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Puerto Impresora</translation>
    </message>
    <message>
        <source>Código de Barras</source>
        <translation>Código de Barras</translation>
    </message>
    <message>
        <source>Peso Total</source>
        <translation>Peso Total</translation>
    </message>
    <message>
        <source>&amp;Ler</source>
        <translation>&amp;Leer</translation>
    </message>
    <message>
        <source>Ler etiquetas de caixas e pallets</source>
        <translation>Leer etiquetas de cajas y pallets</translation>
    </message>
    <message>
        <source>&amp;Montar</source>
        <translation>&amp;Montar</translation>
    </message>
    <message>
        <source>Montar um pallet</source>
        <translation>Montar un pallet</translation>
    </message>
    <message>
        <source>En&amp;cerrar</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Encerrar o pallet</source>
        <translation>Cerrar el pallet</translation>
    </message>
    <message>
        <source>&amp;Desmontar</source>
        <translation>&amp;Desmontar</translation>
    </message>
    <message>
        <source>Desmontar um pallet</source>
        <translation>Desmontar un pallet</translation>
    </message>
    <message>
        <source>E&amp;tiqueta</source>
        <translation>E&amp;tiqueta</translation>
    </message>
    <message>
        <source>Imprimir a etiqueta do pallet</source>
        <translation>Imprimir la etiqueta del pallet</translation>
    </message>
    <message>
        <source>&amp;Endereçar</source>
        <translation>&amp;Ubicar</translation>
    </message>
    <message>
        <source>Endereçar pallets</source>
        <translation>Ubicar pallets</translation>
    </message>
    <message>
        <source>Cons&amp;ultar</source>
        <translation>Co&amp;nsultar</translation>
    </message>
    <message>
        <source>Consultar etiqueta</source>
        <translation>Consultar etiqueta</translation>
    </message>
    <message>
        <source>2ª &amp;Via</source>
        <translation>2ª &amp;Vía</translation>
    </message>
    <message>
        <source>Segunda via de etiquetas</source>
        <translation>Segunda vía de etiquetas</translation>
    </message>
    <message>
        <source>&amp;Alocar</source>
        <translation>&amp;Asignar</translation>
    </message>
    <message>
        <source>Alocar pallet manualmente</source>
        <translation>Asignar pallet manualmente</translation>
    </message>
    <message>
        <source>&amp;Retirar</source>
        <translation>&amp;Retirar</translation>
    </message>
    <message>
        <source>Retirar caixas do pallet</source>
        <translation>Retirar cajas del pallet</translation>
    </message>
    <message>
        <source>&amp;Suspender</source>
        <translation>&amp;Suspender</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o leitor na porta: </source>
        <translation>No fue posible iniciar el lector en el puerto: </translation>
    </message>
    <message>
        <source>Deseja Continuar?</source>
        <translation>¿Desea Continuar?</translation>
    </message>
    <message>
        <source>É necessário configurar a porta do Leitor<byte value="xd"/>nos &quot;Parâmetros de Produção&quot;!</source>
        <translation>¡Es necesario configurar el puerto del Lector<byte value="xd"/>en los &quot;Parámetros de Producción&quot;!</translation>
    </message>
    <message>
        <source>Código de Barras - Manual</source>
        <translation>Código de Barras - Manual</translation>
    </message>
    <message>
        <source>Problemas ao pesquisar os pallets.</source>
        <translation>Problemas al buscar los pallets.</translation>
    </message>
</context>
<context>
    <name>TF_PalletConsulta</name>
    <message>
        <source>Consulta Caixa</source>
        <translation>Consulta de Caja</translation>
    </message>
    <message>
        <source>&lt;F10&gt; &amp;Sair</source>
        <translation>&lt;F10&gt; &amp;Salir</translation>
    </message>
    <message>
        <source>&lt;F5&gt; &amp;OK</source>
        <translation>&lt;F5&gt; &amp;OK</translation>
    </message>
    <message>
        <source>Confirmar</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancel</source>
        <translation>&lt;F4&gt; &amp;Cancelar</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&lt;F8&gt; Configurar</source>
        <translation>&lt;F8&gt; Configurar</translation>
    </message>
    <message>
        <source>Configurar a porta do leitor</source>
        <translation>Configurar el puerto del lector</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Etiqueta</translation>
    </message>
    <message>
        <source>&lt;F9&gt;</source>
        <translation>&lt;F9&gt;</translation>
    </message>
    <message>
        <source>Detalhes</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Data de Produção</source>
        <translation>Fecha de Producción</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Número de Serie</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso Neto</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Situação do Pallet</source>
        <translation>Situación del Pallet</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o leitor na porta: </source>
        <translation>No fue posible iniciar el lector en el puerto: </translation>
    </message>
</context>
<context>
    <name>TF_PalletDesmontar</name>
    <message>
        <source>Desmontar Pallet</source>
        <translation>Desmontar Pallet</translation>
    </message>
    <message>
        <source>&lt;F5&gt; &amp;Confirma</source>
        <translation>&lt;F5&gt; &amp;Confirmar</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancela</source>
        <translation>&lt;F4&gt; &amp;Cancelar</translation>
    </message>
    <message>
        <source>CodBar &amp;Manual</source>
        <translation>CodBar &amp;Manual</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Data Abertura</source>
        <translation>Fecha Apertura</translation>
    </message>
    <message>
        <source>Usuário Abertura</source>
        <translation>Usuario Apertura</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Total Caixas</source>
        <translation>Total Cajas</translation>
    </message>
    <message>
        <source>Contrato</source>
        <translation>Contrato</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Etiquetas</source>
        <translation>Etiquetas</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Número de Serie</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>Fecha Producción</translation>
    </message>
    <message>
        <source>Código de Barras</source>
        <translation>Código de Barras</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o leitor na porta: </source>
        <translation>No fue posible iniciar el lector en el puerto: </translation>
    </message>
    <message>
        <source>Código de Barras - Manual</source>
        <translation>Código de Barras - Manual</translation>
    </message>
</context>
<context>
    <name>TF_PalletDetalhe</name>
    <message>
        <source>Detalhes do Pallet</source>
        <translation>Detalles del Pallet</translation>
    </message>
    <message>
        <source>&amp;Imprimir</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprimir os detalhes do pallet</source>
        <translation>Imprimir los detalles del pallet</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Qtde Etiquetas</source>
        <translation>Cant. Etiquetas</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Data de Produção</source>
        <translation>Fecha de Producción</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Número de Serie</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Tara Emb.</source>
        <translation>Tara Emb.</translation>
    </message>
    <message>
        <source>Tara Caixa</source>
        <translation>Tara Caja</translation>
    </message>
    <message>
        <source>Tara Total</source>
        <translation>Tara Total</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso Neto</translation>
    </message>
</context>
<context>
    <name>TF_PalletItem</name>
    <message>
        <source>Pallet - Etiquetas Alocadas</source>
        <translation>Pallet - Etiquetas Asignadas</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Pesquisar produto (F3)</source>
        <translation>Buscar producto (F3)</translation>
    </message>
    <message>
        <source>Código Produto</source>
        <translation>Código Producto</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Número de Serie</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>Fecha Producción</translation>
    </message>
    <message>
        <source>Quantidade Total :</source>
        <translation>Cantidad Total :</translation>
    </message>
    <message>
        <source>Peso Total :</source>
        <translation>Peso Total :</translation>
    </message>
    <message>
        <source>Peso Médio :</source>
        <translation>Peso Promedio :</translation>
    </message>
</context>
<context>
    <name>TF_PalletManual</name>
    <message>
        <source>Alocar Pallet Manualmente</source>
        <translation>Asignar Pallet Manualmente</translation>
    </message>
    <message>
        <source>&lt;F10&gt; &amp;Sair</source>
        <translation>&lt;F10&gt; &amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Imprimir</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Pesquisar Pallet</source>
        <translation>Buscar Pallet</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Contrato</source>
        <translation>Contrato</translation>
    </message>
    <message>
        <source>Qtde Mínima</source>
        <translation>Cant. Mínima</translation>
    </message>
    <message>
        <source>Qtde Etiquetas</source>
        <translation>Cant. Etiquetas</translation>
    </message>
    <message>
        <source>Restante</source>
        <translation>Restante</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>&lt;F1&gt;</source>
        <translation>&lt;F1&gt;</translation>
    </message>
    <message>
        <source>Inclui Item</source>
        <translation>Incluye Ítem</translation>
    </message>
    <message>
        <source>&lt;F2&gt;</source>
        <translation>&lt;F2&gt;</translation>
    </message>
    <message>
        <source>Exclui Item</source>
        <translation>Excluye Ítem</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Número de Serie</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>Fecha Producción</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Excluye</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>Pallet Manual</source>
        <translation>Pallet Manual</translation>
    </message>
    <message>
        <source>Pallet:</source>
        <translation>Pallet:</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Producto:</translation>
    </message>
    <message>
        <source>Contrato:</source>
        <translation>Contrato:</translation>
    </message>
    <message>
        <source>Quantidade Mínima:</source>
        <translation>Cantidad Mínima:</translation>
    </message>
    <message>
        <source>Quantidade Caixas:</source>
        <translation>Cantidad Cajas:</translation>
    </message>
    <message>
        <source>Restante:</source>
        <translation>Restante:</translation>
    </message>
    <message>
        <source>Cliente:</source>
        <translation>Cliente:</translation>
    </message>
</context>
<context>
    <name>TF_PalletManualDetalhe</name>
    <message>
        <source>Detalhes Pallet Manual</source>
        <translation>Detalles Pallet Manual</translation>
    </message>
    <message>
        <source>&lt;F5&gt; &amp;OK</source>
        <translation>&lt;F5&gt; &amp;OK</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancel</source>
        <translation>&lt;F4&gt; &amp;Cancelar</translation>
    </message>
    <message>
        <source>&lt;F8&gt; Configurar</source>
        <translation>&lt;F8&gt; Configurar</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Etiqueta</translation>
    </message>
    <message>
        <source>&lt;F9&gt;</source>
        <translation>&lt;F9&gt;</translation>
    </message>
    <message>
        <source>Detalhes</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Data de Produção</source>
        <translation>Fecha de Producción</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Número de Serie</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso Neto</translation>
    </message>
</context>
<context>
    <name>TF_PalletMontar</name>
    <message>
        <source>Montar Pallet</source>
        <translation>Armar Pallet</translation>
    </message>
    <message>
        <source>Pesquisar (F3)</source>
        <translation>Buscar (F3)</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Misto</source>
        <translation>Mixto</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>O.V.</source>
        <translation>O.V.</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Destino Abate</source>
        <translation>Destino Faena</translation>
    </message>
    <message>
        <source>Layout Etiqueta Pallet</source>
        <translation>Layout Etiqueta Pallet</translation>
    </message>
    <message>
        <source>(quando o layout for diferente do padrão)</source>
        <translation>(cuando el layout sea diferente del estándar)</translation>
    </message>
    <message>
        <source>Layout Etiqueta Caixa</source>
        <translation>Layout Etiqueta Caja</translation>
    </message>
    <message>
        <source>(informar caso deseje que seja impressa uma etiqueta a cada leitura)</source>
        <translation>(informar si desea que se imprima una etiqueta en cada lectura)</translation>
    </message>
    <message>
        <source>Taras</source>
        <translation>Taras</translation>
    </message>
    <message>
        <source>Rack</source>
        <translation>Rack</translation>
    </message>
    <message>
        <source>Strech</source>
        <translation>Strech</translation>
    </message>
    <message>
        <source>Cantoneira</source>
        <translation>Esquinero</translation>
    </message>
    <message>
        <source>Desmontar Automaticamente ao ler Caixa na Expedição</source>
        <translation>Desarmar Automáticamente al leer Caja en la Expedición</translation>
    </message>
</context>
<context>
    <name>TF_PalletPesquisa</name>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Cód. Produto</source>
        <translation>Cód. Producto</translation>
    </message>
    <message>
        <source>Descrição Produto</source>
        <translation>Descripción Producto</translation>
    </message>
    <message>
        <source>Cód. Cliente</source>
        <translation>Cód. Cliente</translation>
    </message>
    <message>
        <source>Razão Social Cliente</source>
        <translation>Razón Social Cliente</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Qtd. Mínima</source>
        <translation>Cant. Mínima</translation>
    </message>
    <message>
        <source>Qtd. Etiquetas</source>
        <translation>Cant. Etiquetas</translation>
    </message>
    <message>
        <source>Qtd. Restante</source>
        <translation>Cant. Restante</translation>
    </message>
    <message>
        <source>Contrato</source>
        <translation>Contrato</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Usuário Abertura</source>
        <translation>Usuario Apertura</translation>
    </message>
    <message>
        <source>Data/Hora Abertura</source>
        <translation>Fecha/Hora Apertura</translation>
    </message>
    <message>
        <source>Pesquisa de Pallets</source>
        <translation>Búsqueda de Pallets</translation>
    </message>
    <message>
        <source>&amp;Confirmar</source>
        <translation>&amp;Confirmar</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <source>Data Abertura: %1</source>
        <translation>Fecha Apertura: %1</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Comienza con</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Termina con</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contiene</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>Marcadores da pesquisa ausentes.</source>
        <translation>Faltan los marcadores de la búsqueda.</translation>
    </message>
</context>
<context>
    <name>TF_PortaImpressao</name>
    <message>
        <source>Porta Impressão</source>
        <translation>Puerto Impresión</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Confirma a Porta de Impressão</source>
        <translation>Confirma el Puerto de Impresión</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>¡No se seleccionó el puerto de impresión!</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1.</source>
        <translation>No fue posible grabar el archivo %1.</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Largura da Página</source>
        <translation>Ancho de Página</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Página Completa</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Tamaño Normal</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Vista Previa</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>&amp;PDF</source>
        <translation>&amp;PDF</translation>
    </message>
    <message>
        <source>Gravar o relatório em PDF</source>
        <translation>Guardar el informe en PDF</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Paginación</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Ir a página ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Gravar em PDF</source>
        <translation>Guardar en PDF</translation>
    </message>
    <message>
        <source>Arquivos PDF (*.pdf)</source>
        <translation>Archivos PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Relatório gravado em %1</source>
        <translation>Informe guardado en %1</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Relación de Inconsistencias de Contabilización</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Total:</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
<context>
    <name>TF_VerificaSenha</name>
    <message>
        <source>Login</source>
        <translation>Inicio de Sesión</translation>
    </message>
    <message>
        <source>Digite o nome do usuário e a senha</source>
        <translation>Escriba el nombre de usuario y la contraseña</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Falha na conexão com o banco de dados. A senha não pôde ser verificada.</source>
        <translation>Falla en la conexión con la base de datos. No fue posible verificar la contraseña.</translation>
    </message>
    <message>
        <source>Senha e usuário não combinam !</source>
        <translation>¡Usuario y contraseña no coinciden!</translation>
    </message>
</context>
<context>
    <name>TF_VisualizarEtiqueta</name>
    <message>
        <source>Visualizar Etiqueta</source>
        <translation>Vista previa de la etiqueta</translation>
    </message>
    <message>
        <source>Etiqueta %1 de %2</source>
        <translation>Etiqueta %1 de %2</translation>
    </message>
    <message>
        <source>&amp;Zoom:</source>
        <translation>&amp;Zoom:</translation>
    </message>
    <message>
        <source>Comandos não suportados ou aproximados:</source>
        <translation>Comandos no soportados o aproximados:</translation>
    </message>
    <message>
        <source>Nenhum: a etiqueta foi desenhada por inteiro.</source>
        <translation>Ninguno: la etiqueta se dibujó por completo.</translation>
    </message>
    <message>
        <source>O texto enviado não tem etiqueta (^XA ... ^XZ).</source>
        <translation>El texto enviado no contiene ninguna etiqueta (^XA ... ^XZ).</translation>
    </message>
    <message>
        <source>%1 x %2 mm a %3 dpi, %4 cópia(s)</source>
        <translation>%1 x %2 mm a %3 ppp, %4 copia(s)</translation>
    </message>
</context>
<context>
    <name>TFilter5</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>codigos</name>
    <message>
        <source>Código de Barras não parametrizado!</source>
        <translation>¡Código de Barras no configurado!</translation>
    </message>
    <message>
        <source>Número de %1 não informado.</source>
        <translation>Número de %1 no informado.</translation>
    </message>
    <message>
        <source>Número de %1 inválido: &quot;%2&quot;.</source>
        <translation>Número de %1 inválido: &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>falta o AI %1 (número da caixa)</source>
        <translation>falta el AI %1 (número de caja)</translation>
    </message>
    <message>
        <source>Código GS1 inválido: %1</source>
        <translation>Código GS1 inválido: %1</translation>
    </message>
    <message>
        <source>nenhum dado</source>
        <translation>ningún dato</translation>
    </message>
    <message>
        <source>separador FNC1 fora de lugar na posição %1</source>
        <translation>separador FNC1 fuera de lugar en la posición %1</translation>
    </message>
    <message>
        <source>AI incompleto ou não numérico na posição %1</source>
        <translation>AI incompleto o no numérico en la posición %1</translation>
    </message>
    <message>
        <source>AI %1 desconhecido</source>
        <translation>AI %1 desconocido</translation>
    </message>
    <message>
        <source>AI %1 curto: %2 de %3 dígitos</source>
        <translation>AI %1 corto: %2 de %3 dígitos</translation>
    </message>
    <message>
        <source>AI %1 vazio</source>
        <translation>AI %1 vacío</translation>
    </message>
    <message>
        <source>AI %1 com mais de %2 caracteres (falta o separador FNC1?)</source>
        <translation>AI %1 con más de %2 caracteres (¿falta el separador FNC1?)</translation>
    </message>
    <message>
        <source>AI %1 aceita só dígitos</source>
        <translation>AI %1 acepta solo dígitos</translation>
    </message>
    <message>
        <source>caractere inválido no AI %1</source>
        <translation>carácter inválido en el AI %1</translation>
    </message>
    <message>
        <source>dígito verificador do AI %1 errado (esperado %2)</source>
        <translation>dígito verificador del AI %1 erróneo (se esperaba %2)</translation>
    </message>
    <message>
        <source>data inválida no AI %1: %2</source>
        <translation>fecha inválida en el AI %1: %2</translation>
    </message>
    <message>
        <source>AI %1 repetido</source>
        <translation>AI %1 repetido</translation>
    </message>
</context>
<context>
    <name>db::Database</name>
    <message>
        <source>Memória insuficiente.</source>
        <translation>Memoria insuficiente.</translation>
    </message>
</context>
<context>
    <name>db::DatabaseError</name>
    <message>
        <source>A conexão com o banco de dados foi perdida. A próxima ação tentará reconectar.</source>
        <translation>Se perdió la conexión con la base de datos. La próxima acción intentará reconectar.</translation>
    </message>
    <message>
        <source>Não foi possível conectar ao banco de dados.</source>
        <translation>No fue posible conectar a la base de datos.</translation>
    </message>
</context>
<context>
    <name>estacao</name>
    <message>
        <source>Automática</source>
        <translation>Automática</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Senha e usuário não combinam !</source>
        <translation>¡Contraseña y usuario no coinciden!</translation>
    </message>
    <message>
        <source>Falha na conexão com o banco de dados. A senha não pôde ser verificada.</source>
        <translation>Falla en la conexión con la base de datos. No se pudo verificar la contraseña.</translation>
    </message>
    <message>
        <source>O Usuário sem permissão para esta operação ! </source>
        <translation>¡Usuario sin permiso para esta operación! </translation>
    </message>
    <message>
        <source>Não é possível iniciar a pesagem! <byte value="xd"/>Não existe Ordem de Produção ativa  para a linha </source>
        <translation>¡No es posible iniciar el pesaje! <byte value="xd"/>No existe Orden de Producción activa  para la línea </translation>
    </message>
    <message>
        <source>Nenhhum &quot;Local de Produção&quot; cadastrado para o usuário </source>
        <translation>Ningún &quot;Local de Producción&quot; registrado para el usuario </translation>
    </message>
    <message>
        <source> Informe o Local de Produção nos Parâmetros para continuar !</source>
        <translation> ¡Informe el Local de Producción en los Parámetros para continuar!</translation>
    </message>
    <message>
        <source>É necessário configurar a especie de movimentação da produção nos Parâmetros de Produção!</source>
        <translation>¡Es necesario configurar la especie de movimiento de la producción en los Parámetros de Producción!</translation>
    </message>
    <message>
        <source>É necessário preencher o Código de Fábrica no Cadastro de Linhas de Produção!</source>
        <translation>¡Es necesario completar el Código de Fábrica en el Registro de Líneas de Producción!</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique.</source>
        <translation>¡ATENCIÓN! No existen balanzas configuradas. Por favor verifique.</translation>
    </message>
    <message>
        <source>Porta de impressora não permitida: &quot;%1&quot;.<byte value="xd"/>Informe uma porta (TSPRN, GENERIC, PRN, LPT1 a LPT4, COM1 a COM20), uma fila de impressão, uma impressora de rede (endereço:porta) ou um arquivo listado na configuração da estação.</source>
        <translation>Puerto de impresora no permitido: &quot;%1&quot;.<byte value="xd"/>Informe un puerto (TSPRN, GENERIC, PRN, LPT1 a LPT4, COM1 a COM20), una cola de impresión, una impresora de red (dirección:puerto) o un archivo listado en la configuración de la estación.</translation>
    </message>
    <message>
        <source>&lt;F1&gt; Pr&amp;odução</source>
        <translation>&lt;F1&gt; Pr&amp;oducción</translation>
    </message>
    <message>
        <source>F1-Embutidos</source>
        <translation>F1-Embutidos</translation>
    </message>
    <message>
        <source>Pesagem<byte value="xd"/>
Realizada</source>
        <translation>Pesaje<byte value="xd"/>
Realizado</translation>
    </message>
    <message>
        <source>Desossa</source>
        <translation>Deshuese</translation>
    </message>
    <message>
        <source>Embutidos</source>
        <translation>Embutidos</translation>
    </message>
    <message>
        <source>Miúdos</source>
        <translation>Menudencias</translation>
    </message>
    <message>
        <source>Industrializados</source>
        <translation>Industrializados</translation>
    </message>
    <message>
        <source>Tendal</source>
        <translation>Tendal</translation>
    </message>
    <message>
        <source>Pesquisa Lote</source>
        <translation>Búsqueda de Lote</translation>
    </message>
    <message>
        <source>Número do Lote</source>
        <translation>Número del Lote</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Lote não cadastrado nos lotes de produção para este tipo de operação ou usuário sem permissão para o mesmo!</source>
        <translation>¡Lote no registrado en los lotes de producción para este tipo de operación o usuario sin permiso para el mismo!</translation>
    </message>
    <message>
        <source>Lote inválido!</source>
        <translation>¡Lote inválido!</translation>
    </message>
    <message>
        <source>O usuário </source>
        <translation>El usuario </translation>
    </message>
    <message>
        <source> não possui permissão para alterar o lote!</source>
        <translation> ¡no tiene permiso para cambiar el lote!</translation>
    </message>
    <message>
        <source>O Lote não pode ser definitivo porque ainda não foi localizada a Ordem de Produção!</source>
        <translation>¡El lote no puede ser definitivo porque todavía no se ha localizado la Orden de Producción!</translation>
    </message>
    <message>
        <source>Lote inexistente ou não permitido para o usuário! Verifique se está cadastrado nos lotes de produção ou se o usuário possui permissão para o mesmo!</source>
        <translation>¡Lote inexistente o no permitido para el usuario! ¡Verifique si está registrado en los lotes de producción o si el usuario tiene permiso para el mismo!</translation>
    </message>
    <message>
        <source>Lote inválido ou não permitido para o usuário!</source>
        <translation>¡Lote inválido o no permitido para el usuario!</translation>
    </message>
    <message>
        <source>O valor da tara não pode ser menor que zero! Verifique no cadastro do produto os pesos das embalagens e taras cadastradas!</source>
        <translation>¡El valor de la tara no puede ser menor que cero! ¡Verifique en el registro del producto los pesos de los embalajes y las taras registradas!</translation>
    </message>
    <message>
        <source>&lt;F9&gt;&amp;Lote</source>
        <translation>&lt;F9&gt;&amp;Lote</translation>
    </message>
    <message>
        <source>&lt;F9&gt;&amp;Voltar Lote</source>
        <translation>&lt;F9&gt;&amp;Volver Lote</translation>
    </message>
    <message>
        <source>&lt;Alt+F9&gt;&amp;Lote</source>
        <translation>&lt;Alt+F9&gt;&amp;Lote</translation>
    </message>
    <message>
        <source>A Ordem de Produção escolhida como padrão (%1) está Inativa! </source>
        <translation>¡La Orden de Producción elegida como predeterminada (%1) está Inactiva! </translation>
    </message>
    <message>
        <source>Não existe Ordem de Produção ativa para o Produto %1!</source>
        <translation>¡No existe Orden de Producción activa para el Producto %1!</translation>
    </message>
    <message>
        <source>Produto encerrado e não existente em outra Ordem de Produção!</source>
        <translation>¡Producto cerrado e inexistente en otra Orden de Producción!</translation>
    </message>
    <message>
        <source>Ordem de Produção não Localizada para a Etiqueta Lida!</source>
        <translation>¡Orden de Producción no Encontrada para la Etiqueta Leída!</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é um número de Ordem de Produção válido.</source>
        <translation>&quot;%1&quot; no es un número de Orden de Producción válido.</translation>
    </message>
    <message>
        <source>Produto não localizado. Verifique o código GTIN-13 informado.</source>
        <translation>Producto no encontrado. Verifique el código GTIN-13 informado.</translation>
    </message>
    <message>
        <source>Produto informado pelo processo de Pré-Etiqueta</source>
        <translation>Producto informado por el proceso de Pre-Etiqueta</translation>
    </message>
    <message>
        <source>Etiqueta pertence ao produto (</source>
        <translation>La etiqueta pertenece al producto (</translation>
    </message>
    <message>
        <source>), diferente do produto da produção!</source>
        <translation>), distinto del producto de la producción!</translation>
    </message>
    <message>
        <source>Essa operação cancela todas as etiqueta lidas, deseja continuar?</source>
        <translation>Esta operación cancela todas las etiquetas leídas, ¿desea continuar?</translation>
    </message>
    <message>
        <source>Não existe OP ativa ou usuário não tem permissão no turno da linha de produção ! Por Favor verifique!</source>
        <translation>¡No existe OP activa o el usuario no tiene permiso en el turno de la línea de producción! ¡Por favor verifique!</translation>
    </message>
    <message>
        <source>Código de Barras de Porcionados inválido!</source>
        <translation>¡Código de barras de porcionados inválido!</translation>
    </message>
    <message>
        <source>É necessário configurar o código EAN no Cadastro de Produto!</source>
        <translation>¡Es necesario configurar el código EAN en el Registro de Producto!</translation>
    </message>
    <message>
        <source>O Produto informado está bloqueado. Verifique!</source>
        <translation>El producto informado está bloqueado. ¡Verifique!</translation>
    </message>
    <message>
        <source>Este terminal está configurado para não usar porta serial. É necessário informar um produto que permita peso padrão!!!</source>
        <translation>Este terminal está configurado para no usar puerto serie. ¡Es necesario informar un producto que permita peso estándar!</translation>
    </message>
    <message>
        <source>Este produto não possui embalagem! Favor rever o cadastro!</source>
        <translation>¡Este producto no tiene embalaje! ¡Por favor revise el registro!</translation>
    </message>
    <message>
        <source>Parametro Lote Inválido!<byte value="xd"/>Verifique se a Descrição esta informada no Lote: </source>
        <translation>¡Parámetro de lote inválido!<byte value="xd"/>Verifique si la descripción está informada en el lote: </translation>
    </message>
    <message>
        <source>Este Produto não pertence à Linha de Produto Carne com Osso!</source>
        <translation>¡Este producto no pertenece a la línea de productos de carne con hueso!</translation>
    </message>
    <message>
        <source>Produto Inexistente nesta Ordem de Produção! Deseja substituí-la?</source>
        <translation>¡Producto inexistente en esta orden de producción! ¿Desea sustituirla?</translation>
    </message>
    <message>
        <source>Operação não permitida!<byte value="xd"/>Informe o produto que será produzido.</source>
        <translation>¡Operación no permitida!<byte value="xd"/>Informe el producto que se producirá.</translation>
    </message>
    <message>
        <source>A quantidade de peças informada está fora do intervalo configurado em Programação de Produção - Detalhes Programação de Produção - Aba - Produtos a Produzir (</source>
        <translation>La cantidad de piezas informada está fuera del intervalo configurado en Programación de Producción - Detalles Programación de Producción - Pestaña - Productos a Producir (</translation>
    </message>
    <message>
        <source> Data Não Pode Ser Maior Que A Atual !</source>
        <translation> ¡La fecha no puede ser posterior a la actual!</translation>
    </message>
    <message>
        <source>O código do produto (posições 2 a 9) deve ter só dígitos e não pode ser zero.</source>
        <translation>El código del producto (posiciones 2 a 9) debe tener solo dígitos y no puede ser cero.</translation>
    </message>
    <message>
        <source>O peso bruto (posições 10 a 15) deve ter só dígitos e ser maior que zero.</source>
        <translation>El peso bruto (posiciones 10 a 15) debe tener solo dígitos y ser mayor que cero.</translation>
    </message>
    <message>
        <source>O peso líquido (posições 16 a 21) deve ter só dígitos e ser maior que zero.</source>
        <translation>El peso neto (posiciones 16 a 21) debe tener solo dígitos y ser mayor que cero.</translation>
    </message>
    <message>
        <source>O peso líquido não pode ser maior que o peso bruto.</source>
        <translation>El peso neto no puede ser mayor que el peso bruto.</translation>
    </message>
    <message>
        <source>A quantidade de peças (posições 22 a 24) deve ter só dígitos.</source>
        <translation>La cantidad de piezas (posiciones 22 a 24) debe tener solo dígitos.</translation>
    </message>
    <message>
        <source>A data de produção (posições 25 a 32) não é uma data válida (ddmmaaaa).</source>
        <translation>La fecha de producción (posiciones 25 a 32) no es una fecha válida (ddmmaaaa).</translation>
    </message>
    <message>
        <source>A data de produção não pode ser posterior à data atual.</source>
        <translation>La fecha de producción no puede ser posterior a la fecha actual.</translation>
    </message>
    <message>
        <source>Aguardando pesagem...</source>
        <translation>Esperando pesaje...</translation>
    </message>
    <message>
        <source>É necessário informar as etiquetas Internas &lt;F3&gt; </source>
        <translation>Es necesario informar las etiquetas Internas &lt;F3&gt; </translation>
    </message>
    <message>
        <source>É necessário confirmar os Lotes &lt;F3&gt; </source>
        <translation>Es necesario confirmar los Lotes &lt;F3&gt; </translation>
    </message>
    <message>
        <source>Item já concluído!</source>
        <translation>¡Ítem ya concluido!</translation>
    </message>
    <message>
        <source>Ordem de Produção inválida!<byte value="xd"/>Verifique se a OP existe e foi iniciada pelo controle de Produção</source>
        <translation>¡Orden de Producción inválida!<byte value="xd"/>Verifique si la OP existe y fue iniciada por el control de Producción</translation>
    </message>
    <message>
        <source>É necessário parametrizar &quot;Dias Limite de Produção&quot; no cadastro de parâmetro de produção, aba Pesagem Desossa</source>
        <translation>Es necesario configurar &quot;Días Límite de Producción&quot; en el registro de parámetros de producción, pestaña Pesaje Deshuese</translation>
    </message>
    <message>
        <source>Data de Impressão não permitida! <byte value="xd"/>
São válidas apenas datas entre %1 e %2 conforme limite de %3 dias configurado nos parametros de produção, aba Pesagem Desossa!</source>
        <translation>¡Fecha de Impresión no permitida! <byte value="xd"/>
Solo son válidas fechas entre %1 y %2 según el límite de %3 días configurado en los parámetros de producción, pestaña Pesaje Deshuese!</translation>
    </message>
    <message>
        <source>Peso Líquido inválido!<byte value="xd"/>Verifique o peso para não ser negativo</source>
        <translation>¡Peso Neto inválido!<byte value="xd"/>Verifique que el peso no sea negativo</translation>
    </message>
    <message>
        <source>Peso Líquido inválido!<byte value="xd"/>O peso líquido deve ser maior que zero</source>
        <translation>¡Peso Neto inválido!<byte value="xd"/>El peso neto debe ser mayor que cero</translation>
    </message>
    <message>
        <source>Tara inválida!<byte value="xd"/>Não foi possível ler a tara do produto</source>
        <translation>¡Tara inválida!<byte value="xd"/>No fue posible leer la tara del producto</translation>
    </message>
    <message>
        <source>É Necessário ler a Pré-Etiqueta!</source>
        <translation>¡Es Necesario leer la Pre-Etiqueta!</translation>
    </message>
    <message>
        <source>Peso Líquido Inválido<byte value="xd"/>Deve estar entre %1 Kg e %2 Kg !</source>
        <translation>Peso Neto Inválido<byte value="xd"/>Debe estar entre %1 Kg y %2 Kg !</translation>
    </message>
    <message>
        <source>A emissão de caixas ainda não está disponível nesta estação.<byte value="xd"/>Nenhuma caixa foi emitida.</source>
        <translation>La emisión de cajas aún no está disponible en esta estación.<byte value="xd"/>No se emitió ninguna caja.</translation>
    </message>
    <message>
        <source>A verificação da quantidade produzida da ordem ainda não está disponível nesta estação.<byte value="xd"/>Nenhuma caixa foi emitida.</source>
        <translation>La verificación de la cantidad producida de la orden aún no está disponible en esta estación.<byte value="xd"/>No se emitió ninguna caja.</translation>
    </message>
    <message>
        <source>O controle de prateleira ainda não está disponível nesta estação.<byte value="xd"/>Nenhuma caixa foi emitida.</source>
        <translation>El control de estantería aún no está disponible en esta estación.<byte value="xd"/>No se emitió ninguna caja.</translation>
    </message>
    <message>
        <source>A confirmação dos lotes de abate ainda não está disponível nesta estação.<byte value="xd"/>Nenhuma caixa foi emitida.</source>
        <translation>La confirmación de los lotes de faena aún no está disponible en esta estación.<byte value="xd"/>No se emitió ninguna caja.</translation>
    </message>
    <message>
        <source>As múltiplas etiquetas ainda não estão disponíveis nesta estação.<byte value="xd"/>Nenhuma caixa foi emitida.</source>
        <translation>Las etiquetas múltiples aún no están disponibles en esta estación.<byte value="xd"/>No se emitió ninguna caja.</translation>
    </message>
    <message>
        <source>A conferência das peças ainda não está disponível nesta estação.<byte value="xd"/>Nenhuma caixa foi emitida.</source>
        <translation>La verificación de las piezas aún no está disponible en esta estación.<byte value="xd"/>No se emitió ninguna caja.</translation>
    </message>
</context>
<context>
    <name>labels</name>
    <message>
        <source>Modelo de formato numérico inválido: %1</source>
        <translation>Modelo de formato numérico no válido: %1</translation>
    </message>
    <message>
        <source>Modelo de formato de data não reconhecido: %1</source>
        <translation>Modelo de formato de fecha no reconocido: %1</translation>
    </message>
    <message>
        <source>Verifique a existência do Layout Informado(%1)!</source>
        <translation>¡Verifique la existencia del Layout Informado(%1)!</translation>
    </message>
    <message>
        <source>O Layout Informado(%1) encontra-se inativo! Por favor, verifique!</source>
        <translation>¡El Layout Informado(%1) está inactivo! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Layout Etiqueta (%1) não localizado. Por favor verifique.</source>
        <translation>Layout Etiqueta (%1) no encontrado. Por favor verifique.</translation>
    </message>
    <message>
        <source>O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>El campo Comando SQL del Layout Etiqueta (%1) está vacío. Por favor verifique.</translation>
    </message>
    <message>
        <source>O campo Código ZPL %1 dpi do Layout Etiqueta (%2) está vazio. Por favor verifique.</source>
        <translation>El campo Código ZPL %1 dpi del Layout Etiqueta (%2) está vacío. Por favor verifique.</translation>
    </message>
    <message>
        <source>Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na Rotina de Impressão</source>
        <translation>Parámetro (%1) informado en el SQL del Layout de Etiqueta (%2) no previsto en la Rutina de Impresión</translation>
    </message>
    <message>
        <source>Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3</source>
        <translation>Atención Problemas en el parámetro %1 con valor %2 y tipo de datos %3</translation>
    </message>
    <message>
        <source>Etiqueta não impressa, faça a pesagem novamente.Layout (%1) ! Parametros: </source>
        <translation>Etiqueta no impresa, realice el pesaje nuevamente.Layout (%1) ! Parámetros: </translation>
    </message>
    <message>
        <source>Total parametros: </source>
        <translation>Total parámetros: </translation>
    </message>
    <message>
        <source>Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !</source>
        <translation>Error al Imprimir Etiqueta. ¡Verifique el Lay-Out de Impresión !</translation>
    </message>
    <message>
        <source>Operation aborted</source>
        <translation>Operación abortada</translation>
    </message>
    <message>
        <source>Problemas ao abrir conexão com a porta %1 da impressora !</source>
        <translation>Problemas al abrir la conexión con el puerto %1 de la impresora !</translation>
    </message>
    <message>
        <source>Problemas ao acessar o arquivo de impressão &quot;%1&quot;!</source>
        <translation>Problemas al acceder al archivo de impresión &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Problemas ao ler o arquivo de impressão &quot;%1&quot;!</source>
        <translation>Problemas al leer el archivo de impresión &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Problemas ao abrir a porta %1 da impressora !</source>
        <translation>Problemas al abrir el puerto %1 de la impresora !</translation>
    </message>
    <message>
        <source>Problemas ao enviar dados para a impressora !</source>
        <translation>Problemas al enviar datos a la impresora !</translation>
    </message>
    <message>
        <source>Problemas ao fechar a conexão com a impressora !</source>
        <translation>Problemas al cerrar la conexión con la impresora !</translation>
    </message>
    <message>
        <source>Impressora Padrão não localizada !
Caso não exista impressora Padrão Instale uma ou use impressão diretamente para porta da Impressora selecionando por exemplo a porta &quot;LPT1&quot;!</source>
        <translation>Impresora predeterminada no encontrada !
Si no existe una impresora predeterminada, instale una o imprima directamente en el puerto de la impresora seleccionando, por ejemplo, el puerto &quot;LPT1&quot;!</translation>
    </message>
    <message>
        <source>Problemas ao adicionar a impressão na fila de Impressão!

Código Técnico do Erro =&gt; %1</source>
        <translation>Problemas al agregar la impresión a la cola de impresión!

Código técnico del error =&gt; %1</translation>
    </message>
    <message>
        <source>Problemas ao transferir dados da impressão para fila de Impressão!

Código Técnico do Erro =&gt; %1</source>
        <translation>Problemas al transferir los datos de la impresión a la cola de impresión!

Código técnico del error =&gt; %1</translation>
    </message>
    <message>
        <source>Problemas ao escalonar impressão na fila de Impressão!

Código Técnico do Erro =&gt; %1</source>
        <translation>Problemas al programar la impresión en la cola de impresión!

Código técnico del error =&gt; %1</translation>
    </message>
    <message>
        <source>A pasta de impressão &quot;%1&quot; não é privada deste usuário. Por favor verifique.</source>
        <translation>La carpeta de impresión &quot;%1&quot; no es privada de este usuario. Por favor verifique.</translation>
    </message>
    <message>
        <source>Problemas ao criar o arquivo de impressão &quot;%1&quot;!</source>
        <translation>¡Problemas al crear el archivo de impresión &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Problemas ao gravar o arquivo de impressão &quot;%1&quot;!</source>
        <translation>¡Problemas al grabar el archivo de impresión &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Campo %1 não encontrado no SQL do Layout.</source>
        <translation>Campo %1 no encontrado en el SQL del Layout.</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>¡No se seleccionó el puerto de impresión!</translation>
    </message>
    <message>
        <source>É Necessário selecionar ao menos um pacote com arquivo!</source>
        <translation>¡Es necesario seleccionar al menos un paquete con archivo!</translation>
    </message>
    <message>
        <source>Código Pacote</source>
        <translation>Código Paquete</translation>
    </message>
    <message>
        <source>Descrição Pacote</source>
        <translation>Descripción Paquete</translation>
    </message>
    <message>
        <source>É Necessário selecionar ao menos um arquivo!</source>
        <translation>¡Es necesario seleccionar al menos un archivo!</translation>
    </message>
    <message>
        <source>SUCESSO: Arquivo %1 OK!</source>
        <translation>ÉXITO: Archivo %1 OK!</translation>
    </message>
    <message>
        <source>Enviado com sucesso!</source>
        <translation>¡Enviado con éxito!</translation>
    </message>
    <message>
        <source>FALHA: %1. Arquivo %2</source>
        <translation>FALLO: %1. Archivo %2</translation>
    </message>
    <message>
        <source>Falhou</source>
        <translation>Falló</translation>
    </message>
    <message>
        <source>Procedimento de Envio concluído com falhas, verifique e tente novamente!</source>
        <translation>¡Procedimiento de envío concluido con fallos, verifique e intente nuevamente!</translation>
    </message>
    <message>
        <source>Procedimento de Envio concluído!</source>
        <translation>¡Procedimiento de envío concluido!</translation>
    </message>
    <message>
        <source>Porta inválida! (%1)</source>
        <translation>¡Puerto inválido! (%1)</translation>
    </message>
    <message>
        <source>FALHA: Acesso Negado. Arquivo %1</source>
        <translation>FALLO: Acceso Denegado. Archivo %1</translation>
    </message>
    <message>
        <source>Arquivo GRF</source>
        <translation>Archivo GRF</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Pacote</source>
        <translation>Paquete</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Pedido de etiqueta recusado: a numeração, a validação e o registro de caixas não estão disponíveis nesta estação.</source>
        <translation>Pedido de etiqueta rechazado: la numeración, la validación y el registro de cajas no están disponibles en esta estación.</translation>
    </message>
    <message>
        <source>Etiquetas : 1 de %1</source>
        <translation>Etiquetas : 1 de %1</translation>
    </message>
    <message>
        <source>Problemas ao gerar Etiqueta Testeira! 
</source>
        <translation>Problemas al generar la Etiqueta Testera! 
</translation>
    </message>
    <message>
        <source>Etiquetas Impressas: %1 de %2</source>
        <translation>Etiquetas Impresas: %1 de %2</translation>
    </message>
    <message>
        <source>Problemas com a impressão da Etiqueta Pallet!</source>
        <translation>¡Problemas con la impresión de la Etiqueta Pallet!</translation>
    </message>
</context>
<context>
    <name>pallet</name>
    <message>
        <source>Pallet completo! A caixa não foi incluída.<byte value="xd"/>Encerre o pallet </source>
        <translation>¡Pallet completo! La caja no fue incluida.<byte value="xd"/>Cierre el pallet </translation>
    </message>
    <message>
        <source>Pallet inválido !</source>
        <translation>¡Pallet inválido!</translation>
    </message>
    <message>
        <source>Pallet encerrado! </source>
        <translation>¡Pallet cerrado! </translation>
    </message>
    <message>
        <source>Pallet concluido! </source>
        <translation>¡Pallet concluido! </translation>
    </message>
    <message>
        <source>Etiqueta não localizada!</source>
        <translation>¡Etiqueta no encontrada!</translation>
    </message>
    <message>
        <source>Atenção! Tipo de Linha do Produto,  diferente das Outras Etiquetas deste Pallet.</source>
        <translation>¡Atención! Tipo de Línea del Producto diferente de las Otras Etiquetas de este Pallet.</translation>
    </message>
    <message>
        <source>Esta Etiqueta já pertence ao Pallet </source>
        <translation>Esta Etiqueta ya pertenece al Pallet </translation>
    </message>
    <message>
        <source>Esta Etiqueta pertence ao Pallet </source>
        <translation>Esta Etiqueta pertenece al Pallet </translation>
    </message>
    <message>
        <source> que não está em montagem neste momento.</source>
        <translation> que no está en montaje en este momento.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Deseja abrir o pallet para montagem?</source>
        <translation><byte value="xd"/>¿Desea abrir el pallet para montaje?</translation>
    </message>
    <message>
        <source>Esta etiqueta está expedida no sistema !</source>
        <translation>¡Esta etiqueta está expedida en el sistema!</translation>
    </message>
    <message>
        <source>Esta etiqueta está cancelada no sistema !</source>
        <translation>¡Esta etiqueta está cancelada en el sistema!</translation>
    </message>
    <message>
        <source>Esta etiqueta pertence a uma Ordem Venda com o Destino Abate Diferente do Pallet!</source>
        <translation>¡Esta etiqueta pertenece a una Orden de Venta con un Destino de Faena Diferente del Pallet!</translation>
    </message>
    <message>
        <source>Não é possível inserir este produto neste pallet!<byte value="xd"/>Produto inválido!</source>
        <translation>¡No es posible insertar este producto en este pallet!<byte value="xd"/>¡Producto inválido!</translation>
    </message>
    <message>
        <source>Esta caixa não pertence ao contrato (Ordem Venda) nº </source>
        <translation>Esta caja no pertenece al contrato (Orden de Venta) nº </translation>
    </message>
    <message>
        <source>Problemas na inserção da Etiqueta.</source>
        <translation>Problemas en la inserción de la Etiqueta.</translation>
    </message>
    <message>
        <source>Processo Cancelado!</source>
        <translation>¡Proceso Cancelado!</translation>
    </message>
    <message>
        <source>Código de Barras de Pallet Inválido! Formato Aceito P999999!</source>
        <translation>¡Código de Barras de Pallet Inválido! ¡Formato Aceptado P999999!</translation>
    </message>
    <message>
        <source>Pallet não cadastrado !</source>
        <translation>¡Pallet no registrado!</translation>
    </message>
    <message>
        <source>Operação não permitida! É necessário desfazer o Endereçamento do Pallet!</source>
        <translation>¡Operación no permitida! ¡Es necesario deshacer el Direccionamiento del Pallet!</translation>
    </message>
    <message>
        <source>Pallet Inválido! </source>
        <translation>¡Pallet Inválido! </translation>
    </message>
    <message>
        <source>P A L L E T   E N D E R E Ç A D O!<byte value="xd"/>Deseja remover o Endereçamento e desmontar?</source>
        <translation>¡P A L L E T   D I R E C C I O N A D O!<byte value="xd"/>¿Desea quitar el Direccionamiento y desmontar?</translation>
    </message>
    <message>
        <source>Pallet já concluído! </source>
        <translation>¡Pallet ya concluido! </translation>
    </message>
    <message>
        <source>Pallet Encerrado! Deseja Imprimir a Etiqueta?</source>
        <translation>¡Pallet Cerrado! ¿Desea Imprimir la Etiqueta?</translation>
    </message>
    <message>
        <source>Atenção! Layout de Pallet Homogêneo não informado nos Parâmetros de Produção na aba &quot;Etiqueta&quot;. Por favor, verifique!</source>
        <translation>¡Atención! Layout de Pallet Homogéneo no informado en los Parámetros de Producción en la pestaña &quot;Etiqueta&quot;. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>O Layout (</source>
        <translation>¡El Layout (</translation>
    </message>
    <message>
        <source>) encontra-se inativo! Por favor, verifique! </source>
        <translation>) se encuentra inactivo! ¡Por favor, verifique! </translation>
    </message>
    <message>
        <source>Etiqueta do pallet %1: %2ª via.</source>
        <translation>Etiqueta del pallet %1: %2ª copia.</translation>
    </message>
    <message>
        <source>Pallet não localizado!</source>
        <translation>¡Pallet no encontrado!</translation>
    </message>
    <message>
        <source>É necessário informar um Pallet válido para fazer a inclusão da etiqueta!</source>
        <translation>¡Es necesario informar un Pallet válido para incluir la etiqueta!</translation>
    </message>
    <message>
        <source>Códio de Barras não parametrizado!</source>
        <translation>¡Código de Barras no parametrizado!</translation>
    </message>
    <message>
        <source>Caixa não localizada !</source>
        <translation>¡Caja no encontrada!</translation>
    </message>
    <message>
        <source>Esta caixa não pertence a nenhum pallet !</source>
        <translation>¡Esta caja no pertenece a ningún pallet!</translation>
    </message>
    <message>
        <source>Confirma a retirada da caixa do Pallet %1 ?</source>
        <translation>¿Confirma el retiro de la caja del Pallet %1 ?</translation>
    </message>
    <message>
        <source>Esta Etiqueta já pertence a este Pallet !</source>
        <translation>¡Esta etiqueta ya pertenece a este Pallet !</translation>
    </message>
    <message>
        <source>Esta Etiqueta já pertence ao Pallet %1!    Deseja fazer a transferência?</source>
        <translation>¡Esta etiqueta ya pertenece al Pallet %1!    ¿Desea hacer la transferencia?</translation>
    </message>
    <message>
        <source>Esta etiqueta não está liberada no sistema.<byte value="xd"/>Será necessário fazer a liberação antes de expedir!</source>
        <translation>Esta etiqueta no está liberada en el sistema.<byte value="xd"/>¡Será necesario liberarla antes de expedir!</translation>
    </message>
    <message>
        <source>Esta caixa não pertence ao contrato(Ordem Venda) nº </source>
        <translation>Esta caja no pertenece al contrato(Orden de Venta) nº </translation>
    </message>
    <message>
        <source>Problemas na exclusão da Etiqueta.</source>
        <translation>Problemas al excluir la etiqueta.</translation>
    </message>
    <message>
        <source>Detalhes do Pallet</source>
        <translation>Detalles del Pallet</translation>
    </message>
    <message>
        <source>Pallet:</source>
        <translation>Pallet:</translation>
    </message>
    <message>
        <source>Produto: Misto</source>
        <translation>Producto: Mixto</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Producto:</translation>
    </message>
    <message>
        <source>Quantidade Caixas:</source>
        <translation>Cantidad de Cajas:</translation>
    </message>
    <message>
        <source>Cliente:</source>
        <translation>Cliente:</translation>
    </message>
    <message>
        <source>Produção</source>
        <translation>Producción</translation>
    </message>
    <message>
        <source>Número Série</source>
        <translation>Número de Serie</translation>
    </message>
    <message>
        <source>Quantidade Emb</source>
        <translation>Cantidad Emb</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Tara Embalagem</source>
        <translation>Tara Embalaje</translation>
    </message>
    <message>
        <source>Tara Caixa</source>
        <translation>Tara Caja</translation>
    </message>
    <message>
        <source>Tara Total</source>
        <translation>Tara Total</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso Neto</translation>
    </message>
    <message>
        <source>Total Geral</source>
        <translation>Total General</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;Todos&gt;</translation>
    </message>
    <message>
        <source>Código de barra inválido !</source>
        <translation>¡Código de barras inválido!</translation>
    </message>
    <message>
        <source>Caixa retirada do Pallet !</source>
        <translation>¡Caja retirada del Pallet!</translation>
    </message>
    <message>
        <source>Não foi possível confirmar se a caixa entrou no pallet. Leia a caixa novamente.</source>
        <translation>No fue posible confirmar si la caja entró en el pallet. Lea la caja nuevamente.</translation>
    </message>
</context>
<context>
    <name>paradas</name>
    <message>
        <source>ATENÇÃO! Não existe Ordem de Produção Ativa.</source>
        <translation>¡ATENCIÓN! No existe Orden de Producción Activa.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É obrigatório informar o motivo da parada!</source>
        <translation>¡ATENCIÓN! ¡Es obligatorio informar el motivo de la parada!</translation>
    </message>
    <message>
        <source>Erro na inserção da Parada!</source>
        <translation>¡Error al insertar la Parada!</translation>
    </message>
    <message>
        <source>Erro ao gravar o motivo da parada!</source>
        <translation>¡Error al grabar el motivo de la parada!</translation>
    </message>
    <message>
        <source>Confirma o Logoff da Aplicação?</source>
        <translation>¿Confirma el cierre de sesión de la aplicación?</translation>
    </message>
</context>
<context>
    <name>paradas::TF_ControleParadaProducao</name>
    <message>
        <source>Controle Parada Produção</source>
        <translation>Control de Parada de Producción</translation>
    </message>
    <message>
        <source>&amp;Voltar</source>
        <translation>&amp;Volver</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Logoff</source>
        <translation>Cerrar &amp;sesión</translation>
    </message>
    <message>
        <source>Logoff na aplicação</source>
        <translation>Cerrar sesión en la aplicación</translation>
    </message>
    <message>
        <source>Estação de Trabalho Parada</source>
        <translation>Estación de Trabajo Parada</translation>
    </message>
    <message>
        <source>Parado desde</source>
        <translation>Parado desde</translation>
    </message>
    <message>
        <source>Linha de Produção</source>
        <translation>Línea de Producción</translation>
    </message>
    <message>
        <source>Estação de Trabalho</source>
        <translation>Estación de Trabajo</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operador</translation>
    </message>
</context>
<context>
    <name>perifericos::BalancasEstacao</name>
    <message>
        <source>ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique.</source>
        <translation>¡ATENCIÓN! No existen balanzas parametrizadas. Por favor verifique.</translation>
    </message>
    <message>
        <source>Aguardando pesagem...</source>
        <translation>Esperando pesaje...</translation>
    </message>
</context>
<context>
    <name>storage</name>
    <message>
        <source>Estorno Produção</source>
        <translation>Reversión Producción</translation>
    </message>
    <message>
        <source>Estornada</source>
        <translation>Revertida</translation>
    </message>
    <message>
        <source>Usuário: </source>
        <translation>Usuario: </translation>
    </message>
    <message>
        <source>Motivo: </source>
        <translation>Motivo: </translation>
    </message>
    <message>
        <source>Almoxarifado: </source>
        <translation>Almacén: </translation>
    </message>
    <message>
        <source>OP: </source>
        <translation>OP: </translation>
    </message>
    <message>
        <source>Excluída - Devolução Física</source>
        <translation>Excluida - Devolución Física</translation>
    </message>
    <message>
        <source>Excluída</source>
        <translation>Excluida</translation>
    </message>
    <message>
        <source>B.O.: </source>
        <translation>B.O.: </translation>
    </message>
    <message>
        <source>Cliente: </source>
        <translation>Cliente: </translation>
    </message>
    <message>
        <source>Excluída - Recepção de Produtos</source>
        <translation>Excluida - Recepción de Productos</translation>
    </message>
    <message>
        <source>Recepção Nro.: </source>
        <translation>Recepción Nro.: </translation>
    </message>
    <message>
        <source>Fornecedor: </source>
        <translation>Proveedor: </translation>
    </message>
    <message>
        <source>Produção Bloqueada</source>
        <translation>Producción Bloqueada</translation>
    </message>
    <message>
        <source>Bloqueada</source>
        <translation>Bloqueada</translation>
    </message>
    <message>
        <source>Setor Responsável: </source>
        <translation>Sector Responsable: </translation>
    </message>
    <message>
        <source>Motivo Bloqueio: </source>
        <translation>Motivo Bloqueo: </translation>
    </message>
    <message>
        <source>Produção Desbloqueada</source>
        <translation>Producción Desbloqueada</translation>
    </message>
    <message>
        <source>Desbloqueada</source>
        <translation>Desbloqueada</translation>
    </message>
    <message>
        <source>Motivo Desbloqueio: </source>
        <translation>Motivo Desbloqueo: </translation>
    </message>
    <message>
        <source>Recepção</source>
        <translation>Recepción</translation>
    </message>
    <message>
        <source>Recepcionada</source>
        <translation>Recibida</translation>
    </message>
    <message>
        <source>Nota Fiscal: </source>
        <translation>Factura: </translation>
    </message>
    <message>
        <source>Categoria: </source>
        <translation>Categoría: </translation>
    </message>
    <message>
        <source>Recepção Nro: </source>
        <translation>Recepción Nro: </translation>
    </message>
    <message>
        <source>Recepção - NFe Cancelada</source>
        <translation>Recepción - Factura Cancelada</translation>
    </message>
    <message>
        <source>Data Cancelamento: </source>
        <translation>Fecha Cancelación: </translation>
    </message>
    <message>
        <source>Expedição</source>
        <translation>Expedición</translation>
    </message>
    <message>
        <source>Expedida</source>
        <translation>Expedida</translation>
    </message>
    <message>
        <source>Pedido Nro: </source>
        <translation>Pedido Nro: </translation>
    </message>
    <message>
        <source>Faturamento</source>
        <translation>Facturación</translation>
    </message>
    <message>
        <source>Vendida</source>
        <translation>Vendida</translation>
    </message>
    <message>
        <source>Devolução</source>
        <translation>Devolución</translation>
    </message>
    <message>
        <source>Devolvida</source>
        <translation>Devuelta</translation>
    </message>
    <message>
        <source>Requisição</source>
        <translation>Requisición</translation>
    </message>
    <message>
        <source>Requisitada</source>
        <translation>Requisitada</translation>
    </message>
    <message>
        <source>Nro Requisição: </source>
        <translation>Nro Requisición: </translation>
    </message>
    <message>
        <source>Cancelada em Inventário</source>
        <translation>Cancelada en Inventario</translation>
    </message>
    <message>
        <source>Cancelada</source>
        <translation>Cancelada</translation>
    </message>
    <message>
        <source>Nro Inventário: </source>
        <translation>Nro Inventario: </translation>
    </message>
    <message>
        <source>Consumo em O.P.</source>
        <translation>Consumo en O.P.</translation>
    </message>
    <message>
        <source>Consumida Produção</source>
        <translation>Consumida Producción</translation>
    </message>
    <message>
        <source>O.P.: </source>
        <translation>O.P.: </translation>
    </message>
    <message>
        <source>Linha de Produção: </source>
        <translation>Línea de Producción: </translation>
    </message>
    <message>
        <source>Descrição: </source>
        <translation>Descripción: </translation>
    </message>
    <message>
        <source>Família: </source>
        <translation>Familia: </translation>
    </message>
    <message>
        <source>Data Movimentação: </source>
        <translation>Fecha Movimiento: </translation>
    </message>
    <message>
        <source>Desclassificação Quartos</source>
        <translation>Desclasificación Cuartos</translation>
    </message>
    <message>
        <source>Quarto Desclassificado</source>
        <translation>Cuarto Desclasificado</translation>
    </message>
    <message>
        <source>Motivo - </source>
        <translation>Motivo - </translation>
    </message>
    <message>
        <source>Produção</source>
        <translation>Producción</translation>
    </message>
    <message>
        <source>Produzida</source>
        <translation>Producida</translation>
    </message>
    <message>
        <source>Reclassificação</source>
        <translation>Reclasificación</translation>
    </message>
    <message>
        <source>Reclassificado</source>
        <translation>Reclasificado</translation>
    </message>
    <message>
        <source>Transformação Loja: </source>
        <translation>Transformación Tienda: </translation>
    </message>
    <message>
        <source>Almoxarifado Destino: </source>
        <translation>Almacén Destino: </translation>
    </message>
    <message>
        <source>Produto Destino: </source>
        <translation>Producto Destino: </translation>
    </message>
    <message>
        <source>Quantidade de Peças: </source>
        <translation>Cantidad de Piezas: </translation>
    </message>
    <message>
        <source>Código de barra inválido !</source>
        <translation>¡Código de barras inválido!</translation>
    </message>
    <message>
        <source>Caixa não localizada !</source>
        <translation>¡Caja no localizada!</translation>
    </message>
    <message>
        <source>Etiqueta sem Histórico de Endereçamento!</source>
        <translation>¡Etiqueta sin Historial de Ubicación!</translation>
    </message>
    <message>
        <source>Etiqueta informada não possui detalhes!</source>
        <translation>¡La etiqueta informada no tiene detalles!</translation>
    </message>
    <message>
        <source>Códio de Barras não parametrizado!</source>
        <translation>¡Código de Barras no parametrizado!</translation>
    </message>
    <message>
        <source>Pallet &quot;</source>
        <translation>Pallet &quot;</translation>
    </message>
    <message>
        <source>Atenção! Câmara não encontrada ou não pertence a Empresa conectada. Por favor, verifique!</source>
        <translation>¡Atención! Cámara no encontrada o no pertenece a la Empresa conectada. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Endereço não encontrado ou não disponível!</source>
        <translation>¡Dirección no encontrada o no disponible!</translation>
    </message>
    <message>
        <source>OPERAÇÃO NÃO PERMITIDA!<byte value="xd"/>Endereço Almoxarifado é do tipo Único e já existe um pallet endereçado.</source>
        <translation>¡OPERACIÓN NO PERMITIDA!<byte value="xd"/>La Dirección de Almacén es del tipo Única y ya existe un pallet ubicado.</translation>
    </message>
    <message>
        <source>OPERAÇÃO NÃO PERMITIDA!<byte value="xd"/>Endereço Almoxarifado já alocado.</source>
        <translation>¡OPERACIÓN NO PERMITIDA!<byte value="xd"/>Dirección de Almacén ya ocupada.</translation>
    </message>
    <message>
        <source>OPERAÇÃO NÃO PERMITIDA!<byte value="xd"/>Endereço Almoxarifado é do tipo Coletivo com Capacidade para </source>
        <translation>¡OPERACIÓN NO PERMITIDA!<byte value="xd"/>La Dirección de Almacén es del tipo Colectiva con Capacidad para </translation>
    </message>
    <message>
        <source> Pallets</source>
        <translation> Pallets</translation>
    </message>
    <message>
        <source>e já existe(m) </source>
        <translation>y ya existe(n) </translation>
    </message>
    <message>
        <source> Pallets endereçados.</source>
        <translation> Pallets ubicados.</translation>
    </message>
    <message>
        <source>Endereço não pode ser utilizado porque ele está bloqueado pelo Motivo: &quot;</source>
        <translation>La dirección no puede utilizarse porque está bloqueada por el Motivo: &quot;</translation>
    </message>
    <message>
        <source>Atenção!<byte value="xd"/>É necessário informar o Endereço antes de realizar a leitura do Pallet.</source>
        <translation>¡Atención!<byte value="xd"/>Es necesario informar la Dirección antes de leer el Pallet.</translation>
    </message>
    <message>
        <source>Etiqueta fora do Padrão de Pallet!<byte value="xd"/>A 1° posição deve ser &quot;P&quot; e foi lido &quot;</source>
        <translation>¡Etiqueta fuera del Padrón de Pallet!<byte value="xd"/>La 1ª posición debe ser &quot;P&quot; y se leyó &quot;</translation>
    </message>
    <message>
        <source>Etiqueta fora do Padrão de Pallet!<byte value="xd"/>O N° do Pallet lido &quot;</source>
        <translation>¡Etiqueta fuera del Padrón de Pallet!<byte value="xd"/>El N° de Pallet leído &quot;</translation>
    </message>
    <message>
        <source>&quot; deve ser numérico!</source>
        <translation>&quot; debe ser numérico!</translation>
    </message>
    <message>
        <source>&quot; não encontrado!</source>
        <translation>&quot; no encontrado!</translation>
    </message>
    <message>
        <source>Operação não permitida! O Pallet &quot;</source>
        <translation>¡Operación no permitida! El Pallet &quot;</translation>
    </message>
    <message>
        <source>&quot; está &quot;</source>
        <translation>&quot; está &quot;</translation>
    </message>
    <message>
        <source>Mercado de Destino do Pallet difere do Mercado de Destino do Endereço.</source>
        <translation>El Mercado de Destino del Pallet difiere del Mercado de Destino de la Dirección.</translation>
    </message>
    <message>
        <source>Mercado de Destino do Pallet: </source>
        <translation>Mercado de Destino del Pallet: </translation>
    </message>
    <message>
        <source> difere do Mercado de Destino do Endereço.</source>
        <translation> difiere del Mercado de Destino de la Dirección.</translation>
    </message>
    <message>
        <source>Já existem </source>
        <translation>Ya existen </translation>
    </message>
    <message>
        <source> Pallets do Produto </source>
        <translation> Pallets del Producto </translation>
    </message>
    <message>
        <source> endereçadas neste endereço, e não é permitido misturar Produtos! Por favor, verifique!</source>
        <translation> ubicados en esta dirección, ¡y no se permite mezclar Productos! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Em endereços que não permitem misturar produtos, não é permitido endereçar pallets mistos! Por favor, verifique</source>
        <translation>¡En direcciones que no permiten mezclar productos, no se permite ubicar pallets mixtos! Por favor, verifique</translation>
    </message>
    <message>
        <source>Pallet não informado!</source>
        <translation>¡Pallet no informado!</translation>
    </message>
    <message>
        <source>Necessário informar a Operação!</source>
        <translation>¡Es necesario informar la Operación!</translation>
    </message>
    <message>
        <source>Operação cancelada!</source>
        <translation>¡Operación cancelada!</translation>
    </message>
    <message>
        <source>Atenção!<byte value="xd"/>Estação de trabalho </source>
        <translation>¡Atención!<byte value="xd"/>Estación de trabajo </translation>
    </message>
    <message>
        <source> não configurada nos Parâmetros de Produção!</source>
        <translation> no configurada en los Parámetros de Producción!</translation>
    </message>
    <message>
        <source>Câmara de Origem Inexistente! </source>
        <translation>¡Cámara de Origen Inexistente! </translation>
    </message>
    <message>
        <source>É Necessário Informar a Câmara de Origem!</source>
        <translation>¡Es Necesario Informar la Cámara de Origen!</translation>
    </message>
    <message>
        <source>É Necessário Informar a Câmara de Destino!</source>
        <translation>¡Es Necesario Informar la Cámara de Destino!</translation>
    </message>
    <message>
        <source>Endereço não localizado para a Câmara Informada!</source>
        <translation>¡Dirección no localizada para la Cámara Informada!</translation>
    </message>
    <message>
        <source>&quot; ! Por favor, verifique!</source>
        <translation>&quot; ! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Atenção Atualize as caixas, clicando em Localizar!</source>
        <translation>¡Atención! Actualice las cajas haciendo clic en Localizar!</translation>
    </message>
    <message>
        <source>Não possui Caixas nesta Câmara para ser Transferida!</source>
        <translation>¡No hay Cajas en esta Cámara para transferir!</translation>
    </message>
    <message>
        <source>Todas as caixas da Câmara </source>
        <translation>Todas las cajas de la Cámara </translation>
    </message>
    <message>
        <source> serão transferidas para a Câmara </source>
        <translation> serán transferidas a la Cámara </translation>
    </message>
    <message>
        <source>! Deseja continuar?</source>
        <translation>! ¿Desea continuar?</translation>
    </message>
    <message>
        <source>É necessário informar as Câmaras de Origem e de Destino! </source>
        <translation>¡Es necesario informar las Cámaras de Origen y de Destino! </translation>
    </message>
    <message>
        <source>A Câmara de Origem não pode ser igual a de Destino! </source>
        <translation>¡La Cámara de Origen no puede ser igual a la de Destino! </translation>
    </message>
    <message>
        <source>Transferindo </source>
        <translation>Transfiriendo </translation>
    </message>
    <message>
        <source> de </source>
        <translation> de </translation>
    </message>
    <message>
        <source> Caixas/Peças do Produto </source>
        <translation> Cajas/Piezas del Producto </translation>
    </message>
    <message>
        <source>Caixas não transferidas porque não estão mais onde a lista mostrava (outra estação as moveu, expediu ou cancelou):<byte value="xd"/></source>
        <translation>Cajas no transferidas porque ya no están donde la lista mostraba (otra estación las movió, expidió o canceló):<byte value="xd"/></translation>
    </message>
    <message>
        <source>Erro ao transferir a caixa </source>
        <translation>Error al transferir la caja </translation>
    </message>
    <message>
        <source>. As caixas anteriores foram transferidas.<byte value="xd"/></source>
        <translation>. Las cajas anteriores fueron transferidas.<byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>zpl</name>
    <message>
        <source>parêntese sem fechar</source>
        <translation>paréntesis sin cerrar</translation>
    </message>
    <message>
        <source>dados GS1 malformados</source>
        <translation>datos GS1 mal formados</translation>
    </message>
    <message>
        <source>código de invocação incompleto</source>
        <translation>código de invocación incompleto</translation>
    </message>
    <message>
        <source>FNC1 no meio dos dados</source>
        <translation>FNC1 en medio de los datos</translation>
    </message>
    <message>
        <source>código de invocação &gt;%1</source>
        <translation>código de invocación &gt;%1</translation>
    </message>
    <message>
        <source>sem memória</source>
        <translation>sin memoria</translation>
    </message>
    <message>
        <source>^CI com troca de caracteres (ignorada)</source>
        <translation>^CI con sustitución de caracteres (ignorada)</translation>
    </message>
    <message>
        <source>^FB justificado (desenhado à esquerda)</source>
        <translation>^FB justificado (dibujado a la izquierda)</translation>
    </message>
    <message>
        <source>^FB com recuo (ignorado)</source>
        <translation>^FB con sangría (ignorada)</translation>
    </message>
    <message>
        <source>fonte %1 (desenhada com a fonte escalável)</source>
        <translation>fuente %1 (dibujada con la fuente escalable)</translation>
    </message>
    <message>
        <source>^CI%1 com caracteres acima de 127 (lidos como Latin-1)</source>
        <translation>^CI%1 con caracteres por encima de 127 (leídos como Latin-1)</translation>
    </message>
    <message>
        <source>^BC com legenda acima (desenhada abaixo)</source>
        <translation>^BC con leyenda arriba (dibujada abajo)</translation>
    </message>
    <message>
        <source>^BC com dígito UCC ou modo U (não desenhado)</source>
        <translation>^BC con dígito UCC o modo U (no dibujado)</translation>
    </message>
    <message>
        <source>^BE com dados não numéricos</source>
        <translation>^BE con datos no numéricos</translation>
    </message>
    <message>
        <source>^BQ modelo 1 (desenhado como modelo 2)</source>
        <translation>^BQ modelo 1 (dibujado como modelo 2)</translation>
    </message>
    <message>
        <source>^BQ com entrada manual mista</source>
        <translation>^BQ con entrada manual mixta</translation>
    </message>
    <message>
        <source>^BX sem ECC 200 (não desenhado)</source>
        <translation>^BX sin ECC 200 (no dibujado)</translation>
    </message>
    <message>
        <source>^BX: dados GS1 malformados</source>
        <translation>^BX: datos GS1 mal formados</translation>
    </message>
    <message>
        <source>^BX com sequências de escape (desenhadas como texto)</source>
        <translation>^BX con secuencias de escape (dibujadas como texto)</translation>
    </message>
    <message>
        <source>^GF binário (tipo %1)</source>
        <translation>^GF binario (tipo %1)</translation>
    </message>
    <message>
        <source>^GF com dados inválidos</source>
        <translation>^GF con datos no válidos</translation>
    </message>
    <message>
        <source>^XG %1: gráfico não carregado</source>
        <translation>^XG %1: gráfico no cargado</translation>
    </message>
    <message>
        <source>~DG %1 com dados inválidos</source>
        <translation>~DG %1 con datos no válidos</translation>
    </message>
    <message>
        <source>^XZ ausente</source>
        <translation>falta ^XZ</translation>
    </message>
</context>
</TS>
