<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Ex_F_Pallet</name>
    <message>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server date/time is very different from the local computer&apos;s.</translation>
    </message>
</context>
<context>
    <name>Guarda</name>
    <message>
        <source>Erro desconhecido.</source>
        <translation>Unknown error.</translation>
    </message>
    <message>
        <source>
DETALHE: </source>
        <translation>
DETAIL: </translation>
    </message>
    <message>
        <source>
DICA: </source>
        <translation>
HINT: </translation>
    </message>
</context>
<context>
    <name>MontagemPallet</name>
    <message>
        <source>É necessário informar o layout da Etiqueta Pallet corretamente!</source>
        <translation>The Pallet Label layout must be entered correctly!</translation>
    </message>
    <message>
        <source>É necessário informar o layout da Etiqueta Caixa corretamente!</source>
        <translation>The Box Label layout must be entered correctly!</translation>
    </message>
    <message>
        <source>É necessário informar o Produto!</source>
        <translation>The Product must be entered!</translation>
    </message>
    <message>
        <source>É necessário informar o Cliente!</source>
        <translation>The Customer must be entered!</translation>
    </message>
    <message>
        <source>É necessário informar o Contrato!</source>
        <translation>The Contract must be entered!</translation>
    </message>
    <message>
        <source>O Cliente do contrato (</source>
        <translation>The contract&apos;s Customer (</translation>
    </message>
    <message>
        <source>) é diferente do cliente informado na Tela(</source>
        <translation>) differs from the customer entered on the Screen(</translation>
    </message>
    <message>
        <source>Informe apenas 1 cliente!</source>
        <translation>Enter only 1 customer!</translation>
    </message>
    <message>
        <source>Câmara de Origem Inexistente! </source>
        <translation>Source Chamber does not exist! </translation>
    </message>
    <message>
        <source>Destino Abate não cadastrado ou inativo!</source>
        <translation>Slaughter Destination not registered or inactive!</translation>
    </message>
    <message>
        <source>O Layout (</source>
        <translation>Layout (</translation>
    </message>
    <message>
        <source>) encontra-se inativo! Por favor, verifique!</source>
        <translation>) is inactive! Please check!</translation>
    </message>
    <message>
        <source>Usuário sem permissão para montar Pallet Misto!</source>
        <translation>User not allowed to assemble a Mixed Pallet!</translation>
    </message>
    <message>
        <source>Operação não permitida! Nos parâmetros de produção não está permitido alterar o comportamento de Desmontagem Automática de Pallet.</source>
        <translation>Operation not allowed! The production parameters do not allow changing the Automatic Pallet Disassembly behaviour.</translation>
    </message>
    <message>
        <source>Operação não permitida! Funcionário sem permissão para alterar o Comportamento de Desmontagem automática de Pallet</source>
        <translation>Operation not allowed! Employee not allowed to change the Automatic Pallet Disassembly Behaviour</translation>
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
        <translation>Error in the Generic Weighing Routine. Error:</translation>
    </message>
    <message>
        <source>Dispositivo desconhecido.
Entre em contato com o suporte técnico!</source>
        <translation>Unknown device.
Contact technical support!</translation>
    </message>
    <message>
        <source>Porta de Comunicação parametrizada %1 não existe ou está indisponível.</source>
        <translation>The configured Communication Port %1 does not exist or is unavailable.</translation>
    </message>
    <message>
        <source>A porta de comunicação %1 não pode ser aberta com a configuração parametrizada: %2</source>
        <translation>The communication port %1 cannot be opened with the configured settings: %2</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta de comunicação %1 (%2) com a configuração parametrizada: %3</source>
        <translation>Could not open the communication port %1 (%2) with the configured settings: %3</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta de comunicação &quot;%1
%2</source>
        <translation>Could not open the communication port &quot;%1
%2</translation>
    </message>
    <message>
        <source>Leitor Serial parametrizado %1 não existe ou está indisponível.</source>
        <translation>The configured Serial Scanner %1 does not exist or is unavailable.</translation>
    </message>
    <message>
        <source>Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!</source>
        <translation>Attention! Scale not found! Check that the Scale is switched on and connected to the Workstation!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
</context>
<context>
    <name>PortaSerial</name>
    <message>
        <source>1,5 bits de parada não são suportados por este sistema.</source>
        <translation>1.5 stop bits are not supported by this system.</translation>
    </message>
</context>
<context>
    <name>Relatorio</name>
    <message>
        <source>Não foi possível iniciar a impressão do relatório.</source>
        <translation>Could not start printing the report.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1.</source>
        <translation>Could not save the file %1.</translation>
    </message>
</context>
<context>
    <name>RelatorioTabela</name>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>RelatorioVisualizador</name>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>Rotinas</name>
    <message>
        <source>Nome inválido: %1 (%2).</source>
        <translation>Invalid name: %1 (%2).</translation>
    </message>
    <message>
        <source>Tabela ou coluna não existe: %1 (%2).</source>
        <translation>Table or column does not exist: %1 (%2).</translation>
    </message>
    <message>
        <source>Tipo de dado inválido!</source>
        <translation>Invalid data type!</translation>
    </message>
</context>
<context>
    <name>SimuladorBalanca</name>
    <message>
        <source>Teclas: peso + Enter define o peso, c coloca uma caixa, r retira, o oscila, s estabiliza, q sai.</source>
        <translation>Keys: weight + Enter sets the weight, c puts a box on, r takes it off, o swings, s steadies, q quits.</translation>
    </message>
    <message>
        <source>estável</source>
        <translation>stable</translation>
    </message>
    <message>
        <source>oscilando</source>
        <translation>swinging</translation>
    </message>
    <message>
        <source>Peso: %1 kg, %2</source>
        <translation>Weight: %1 kg, %2</translation>
    </message>
    <message>
        <source>Peso inválido: %1</source>
        <translation>Invalid weight: %1</translation>
    </message>
    <message>
        <source>Balança simulada (%1) em %2</source>
        <translation>Simulated scale (%1) on %2</translation>
    </message>
    <message>
        <source>Balança simulada (%1) na porta TCP %2</source>
        <translation>Simulated scale (%1) on TCP port %2</translation>
    </message>
    <message>
        <source>Protocolo desconhecido: %1. Use um de: %2</source>
        <translation>Unknown protocol: %1. Use one of: %2</translation>
    </message>
    <message>
        <source>Escolha --pty ou --tcp PORTA.</source>
        <translation>Choose --pty or --tcp PORT.</translation>
    </message>
    <message>
        <source>Não foi possível abrir um pseudoterminal: %1</source>
        <translation>Could not open a pseudo-terminal: %1</translation>
    </message>
    <message>
        <source>Não foi possível ouvir na porta TCP %1: %2</source>
        <translation>Could not listen on TCP port %1: %2</translation>
    </message>
    <message>
        <source>Esta balança só responde quando a estação pede o peso.</source>
        <translation>This scale answers only when the station asks for the weight.</translation>
    </message>
    <message>
        <source>Balança simulada para a estação de produção, sem equipamento.</source>
        <translation>Simulated scale for the production station, without hardware.</translation>
    </message>
    <message>
        <source>Protocolo da balança: %1.</source>
        <translation>Scale protocol: %1.</translation>
    </message>
    <message>
        <source>Fala por um pseudoterminal (mostra o caminho a configurar como porta).</source>
        <translation>Speaks over a pseudo-terminal (shows the path to configure as the port).</translation>
    </message>
    <message>
        <source>Fala numa porta TCP.</source>
        <translation>Speaks on a TCP port.</translation>
    </message>
    <message>
        <source>Peso inicial em kg.</source>
        <translation>Initial weight in kg.</translation>
    </message>
    <message>
        <source>Peso da caixa da tecla c, em kg.</source>
        <translation>Weight of the box of key c, in kg.</translation>
    </message>
    <message>
        <source>Milissegundos entre os quadros.</source>
        <translation>Milliseconds between frames.</translation>
    </message>
    <message>
        <source>Manda bytes de ruído entre os quadros.</source>
        <translation>Sends noise bytes between frames.</translation>
    </message>
    <message>
        <source>Manda cada quadro em duas partes.</source>
        <translation>Sends each frame in two parts.</translation>
    </message>
    <message>
        <source>Idioma das mensagens: 1 português, 2 espanhol, 3 inglês.</source>
        <translation>Language of the messages: 1 Portuguese, 2 Spanish, 3 English.</translation>
    </message>
    <message>
        <source>Com --pty: cria também este link simbólico para o pseudoterminal (removido ao sair).</source>
        <translation>With --pty: also creates this symbolic link to the pseudo-terminal (removed on exit).</translation>
    </message>
    <message>
        <source>Não foi possível criar o link %1.</source>
        <translation>Could not create the link %1.</translation>
    </message>
</context>
<context>
    <name>SimuladorLeitor</name>
    <message>
        <source>Leitor de código de barras serial em vez de balança: cada linha digitada é um código lido.</source>
        <translation>Serial barcode scanner instead of a scale: each line typed is a code read.</translation>
    </message>
    <message>
        <source>Com --leitor: texto antes de cada código (\r, \n, \t, \xHH).</source>
        <translation>With --leitor: text before each code (\r, \n, \t, \xHH).</translation>
    </message>
    <message>
        <source>Com --leitor: texto depois de cada código (\r\n).</source>
        <translation>With --leitor: text after each code (\r\n).</translation>
    </message>
    <message>
        <source>Texto inválido: %1</source>
        <translation>Invalid text: %1</translation>
    </message>
    <message>
        <source>Leitor simulado em %1</source>
        <translation>Simulated scanner on %1</translation>
    </message>
    <message>
        <source>Leitor simulado na porta TCP %1</source>
        <translation>Simulated scanner on TCP port %1</translation>
    </message>
    <message>
        <source>Digite um código e Enter para lê-lo.</source>
        <translation>Type a code and Enter to read it.</translation>
    </message>
    <message>
        <source>Lido: %1</source>
        <translation>Read: %1</translation>
    </message>
</context>
<context>
    <name>TF_ConsultaEtiqueta</name>
    <message>
        <source>Consulta Etiqueta</source>
        <translation>Label inquiry</translation>
    </message>
    <message>
        <source>&lt;F10&gt; &amp;Sair</source>
        <translation>&lt;F10&gt; E&amp;xit</translation>
    </message>
    <message>
        <source>&lt;F9&gt; &amp;Localizar</source>
        <translation>&lt;F9&gt; &amp;Find</translation>
    </message>
    <message>
        <source>Localiza Etiqueta</source>
        <translation>Find label</translation>
    </message>
    <message>
        <source>Detalhes</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Detalhes Etiqueta</source>
        <translation>Label details</translation>
    </message>
    <message>
        <source>Leitura</source>
        <translation>Reading</translation>
    </message>
    <message>
        <source>Informar Manualmente</source>
        <translation>Type manually</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross weight</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net weight</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Chamber</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>Production date</translation>
    </message>
    <message>
        <source>Data Validade</source>
        <translation>Expiry date</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Situação Pallet</source>
        <translation>Pallet status</translation>
    </message>
    <message>
        <source>Ordem Produção</source>
        <translation>Production order</translation>
    </message>
    <message>
        <source>SIF</source>
        <translation>SIF</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Issued</translation>
    </message>
    <message>
        <source>Habilitação</source>
        <translation>Market</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o leitor na porta: </source>
        <translation>Could not start the reader on port: </translation>
    </message>
    <message>
        <source>Movimentação de Endereçamento</source>
        <translation>Addressing history</translation>
    </message>
    <message>
        <source>Data Entrada</source>
        <translation>Entry date</translation>
    </message>
    <message>
        <source>Data Saída</source>
        <translation>Exit date</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Detalhes Rastreabilidade</source>
        <translation>Traceability details</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Lote / Recepção</source>
        <translation>Lot / Reception</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
</context>
<context>
    <name>TF_ConsultaPallet</name>
    <message>
        <source>Consulta Pallet</source>
        <translation>Pallet Inquiry</translation>
    </message>
    <message>
        <source>F2-&amp;Sair</source>
        <translation>F2-E&amp;xit</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>ENDEREÇO</source>
        <translation>ADDRESS</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
</context>
<context>
    <name>TF_DialogoPortaSerial</name>
    <message>
        <source>Configuração da Porta do Leitor</source>
        <translation>Scanner Port Settings</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Par</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>Ímpar</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>Espaço</source>
        <translation>Space</translation>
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
        <translation>Port</translation>
    </message>
    <message>
        <source>Velocidade</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>Bits de dados</source>
        <translation>Data bits</translation>
    </message>
    <message>
        <source>Paridade</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>Bits de parada</source>
        <translation>Stop bits</translation>
    </message>
    <message>
        <source>Controle de fluxo</source>
        <translation>Flow control</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TF_EnderecamentoCaixaTransferencia</name>
    <message>
        <source>Transferir de Câmara</source>
        <translation>Chamber Transfer</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>&amp;Transferir</source>
        <translation>&amp;Transfer</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Chamber</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Caixas</source>
        <translation>Boxes</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Número Caixa</source>
        <translation>Box Number</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>Production Date</translation>
    </message>
    <message>
        <source>Data Vencimento</source>
        <translation>Expiry Date</translation>
    </message>
</context>
<context>
    <name>TF_EnderecamentoPallet</name>
    <message>
        <source>Endereçamento Pallets</source>
        <translation>Pallet Addressing</translation>
    </message>
    <message>
        <source>&lt;F1&gt; &amp;Sair</source>
        <translation>&lt;F1&gt; E&amp;xit</translation>
    </message>
    <message>
        <source>&lt;F2&gt; &amp;Consulta</source>
        <translation>&lt;F2&gt; &amp;Inquiry</translation>
    </message>
    <message>
        <source>&lt;F8&gt; Configurar</source>
        <translation>&lt;F8&gt; Set up</translation>
    </message>
    <message>
        <source>CodBar &amp;Manual</source>
        <translation>&amp;Manual Barcode</translation>
    </message>
    <message>
        <source>Operação - F7</source>
        <translation>Operation - F7</translation>
    </message>
    <message>
        <source>Entrada</source>
        <translation>Put away</translation>
    </message>
    <message>
        <source>Saída</source>
        <translation>Take out</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>F4</source>
        <translation>F4</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Chamber</translation>
    </message>
    <message>
        <source>F6</source>
        <translation>F6</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Código de Barras</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Contrato</source>
        <translation>Contract</translation>
    </message>
    <message>
        <source>Endereço Almoxarifado</source>
        <translation>Storage Address</translation>
    </message>
    <message>
        <source>Qtde Etiquetas</source>
        <translation>Labels</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o leitor na porta: </source>
        <translation>Could not start the scanner on port: </translation>
    </message>
    <message>
        <source>Código de Barras - Manual</source>
        <translation>Barcode - Manual</translation>
    </message>
    <message>
        <source>CodBar Manual - Código de Barras</source>
        <translation>Manual Barcode - Barcode</translation>
    </message>
    <message>
        <source>Código de Barras:</source>
        <translation>Barcode:</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetaInternaGRF</name>
    <message>
        <source>Selecionar Pacotes GRF</source>
        <translation>Select GRF Packages</translation>
    </message>
    <message>
        <source>&amp;Arquivos</source>
        <translation>&amp;Files</translation>
    </message>
    <message>
        <source>Envia .GRF para a Impressora</source>
        <translation>Sends .GRF to the Printer</translation>
    </message>
    <message>
        <source>&amp;Porta</source>
        <translation>&amp;Port</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Printer Port</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Unselect All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>Pacotes</source>
        <translation>Packages</translation>
    </message>
    <message>
        <source>Layouts Utilizados</source>
        <translation>Layouts in Use</translation>
    </message>
    <message>
        <source>&amp;Visualizar</source>
        <translation>Pre&amp;view</translation>
    </message>
    <message>
        <source>Visualizar os gráficos do pacote ou o layout escolhido</source>
        <translation>Preview the package&apos;s graphics or the chosen layout</translation>
    </message>
    <message>
        <source>O layout escolhido não tem etiqueta ZPL para visualizar.</source>
        <translation>The chosen layout has no ZPL label to preview.</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetaInternaGRF_Enviar</name>
    <message>
        <source>Selecionar Arquivos</source>
        <translation>Select Files</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Envia .GRF para a Impressora</source>
        <translation>Sends .GRF to the Printer</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetas</name>
    <message>
        <source>Saída da Produção</source>
        <translation>Production Output</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Usuário:</source>
        <translation>User:</translation>
    </message>
    <message>
        <source>Saldo &amp;Produção</source>
        <translation>&amp;Production Balance</translation>
    </message>
    <message>
        <source>Processo</source>
        <translation>Process</translation>
    </message>
    <message>
        <source>Etiqueta O.P(F7)</source>
        <translation>P.O. Label (F7)</translation>
    </message>
    <message>
        <source>O.P.</source>
        <translation>P.O.</translation>
    </message>
    <message>
        <source>&lt;F2&gt; Produto</source>
        <translation>&lt;F2&gt; Product</translation>
    </message>
    <message>
        <source>Peças</source>
        <translation>Pieces</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Data Fixa</source>
        <translation>Fixed Date</translation>
    </message>
    <message>
        <source>Lote:</source>
        <translation>Lot:</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net Weight</translation>
    </message>
    <message>
        <source>Balança</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Conexão com a balança</source>
        <translation>Connection to the scale</translation>
    </message>
    <message>
        <source>Leitura</source>
        <translation>Reading</translation>
    </message>
    <message>
        <source>&amp;Pesagem Automática</source>
        <translation>&amp;Automatic Weighing</translation>
    </message>
    <message>
        <source>Registra a pesagem automaticamente assim que a balança é estabilizada</source>
        <translation>Records the weighing as soon as the scale is stable</translation>
    </message>
    <message>
        <source>Peso Padrão</source>
        <translation>Standard Weight</translation>
    </message>
    <message>
        <source>Confirma (F5)</source>
        <translation>Confirm (F5)</translation>
    </message>
    <message>
        <source>&lt;F4&gt;Encerrar</source>
        <translation>&lt;F4&gt;Close</translation>
    </message>
    <message>
        <source>&lt;F6&gt; Reabrir </source>
        <translation>&lt;F6&gt; Reopen </translation>
    </message>
    <message>
        <source>&lt;F5&gt; Confirma</source>
        <translation>&lt;F5&gt; Confirm</translation>
    </message>
    <message>
        <source>Confirma Impressão da Etiqueta</source>
        <translation>Confirms the Label Printing</translation>
    </message>
    <message>
        <source>&lt;Alt+F9&gt;&amp;Lote</source>
        <translation>&lt;Alt+F9&gt;&amp;Lot</translation>
    </message>
    <message>
        <source>&lt;Alt+F6&gt;Tara</source>
        <translation>&lt;Alt+F6&gt;Tare</translation>
    </message>
    <message>
        <source>&lt;F8&gt; Última Etq</source>
        <translation>&lt;F8&gt; Last Label</translation>
    </message>
    <message>
        <source>Última Etiqueta</source>
        <translation>Last Label</translation>
    </message>
    <message>
        <source>&lt;F10&gt;2ª &amp;Via</source>
        <translation>&lt;F10&gt;2nd &amp;Copy</translation>
    </message>
    <message>
        <source>Imprime a Segunda Via da Etiqueta</source>
        <translation>Prints the Second Copy of the Label</translation>
    </message>
    <message>
        <source>&lt;F11&gt;&amp;Estorno</source>
        <translation>&lt;F11&gt;&amp;Reversal</translation>
    </message>
    <message>
        <source>Estornar Etiqueta</source>
        <translation>Reverse Label</translation>
    </message>
    <message>
        <source>&lt;Alt+F11&gt;&amp;Est. Última</source>
        <translation>&lt;Alt+F11&gt;&amp;Rev. Last</translation>
    </message>
    <message>
        <source>&lt;F9&gt; &amp;Ler Pré-Etiqueta</source>
        <translation>&lt;F9&gt; &amp;Read Pre-Label</translation>
    </message>
    <message>
        <source>Carregar GRF</source>
        <translation>Load GRF</translation>
    </message>
    <message>
        <source>&lt;F12&gt; Parar</source>
        <translation>&lt;F12&gt; Stop</translation>
    </message>
    <message>
        <source>&lt;F1&gt; Pr&amp;odução</source>
        <translation>&lt;F1&gt; Pr&amp;oduction</translation>
    </message>
    <message>
        <source>Pesquisa Produto</source>
        <translation>Product Search</translation>
    </message>
    <message>
        <source>&amp;Peso Padrão Variável</source>
        <translation>&amp;Variable Standard Weight</translation>
    </message>
    <message>
        <source>Todos</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Minha Estação</source>
        <translation>My Workstation</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Código Produto</source>
        <translation>Product Code</translation>
    </message>
    <message>
        <source>Mais Produzido</source>
        <translation>Most Produced</translation>
    </message>
    <message>
        <source>Itens a Produzir</source>
        <translation>Items to Produce</translation>
    </message>
    <message>
        <source>Classificar por</source>
        <translation>Sort by</translation>
    </message>
    <message>
        <source>Cód.</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>CX</source>
        <translation>BOX</translation>
    </message>
    <message>
        <source>Produzido</source>
        <translation>Produced</translation>
    </message>
    <message>
        <source>&amp;Múltiplas Etiquetas</source>
        <translation>&amp;Multiple Labels</translation>
    </message>
    <message>
        <source>Rastreabilidade Peças</source>
        <translation>Piece Traceability</translation>
    </message>
    <message>
        <source>Produzidas</source>
        <translation>Produced</translation>
    </message>
    <message>
        <source>Produzidas Grupo</source>
        <translation>Produced by Group</translation>
    </message>
    <message>
        <source>Peças Totais</source>
        <translation>Total Pieces</translation>
    </message>
    <message>
        <source>Restante</source>
        <translation>Remaining</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetasAlteraLote</name>
    <message>
        <source>Informe o Lote</source>
        <translation>Enter the Lot</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Pesquisa Produto</source>
        <translation>Product Search</translation>
    </message>
    <message>
        <source>Alterar Definitivo</source>
        <translation>Change Permanently</translation>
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
        <translation>Logs the user in</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Fecha a tela</source>
        <translation>Closes the screen</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Printer Port</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Processo</source>
        <translation>Process</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetasMensagem</name>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetasTara</name>
    <message>
        <source>Informe a Tara...</source>
        <translation>Enter the Tare...</translation>
    </message>
    <message>
        <source>Taras</source>
        <translation>Tares</translation>
    </message>
    <message>
        <source>Embalagem</source>
        <translation>Packaging</translation>
    </message>
    <message>
        <source>Embalagem Plástica</source>
        <translation>Plastic Packaging</translation>
    </message>
    <message>
        <source>Embalagem Individual</source>
        <translation>Individual Packaging</translation>
    </message>
    <message>
        <source>Embalagem Coletiva</source>
        <translation>Collective Packaging</translation>
    </message>
    <message>
        <source>Carretilha</source>
        <translation>Trolley</translation>
    </message>
    <message>
        <source>Gancheira</source>
        <translation>Hook</translation>
    </message>
    <message>
        <source>Recipiente Industrial</source>
        <translation>Industrial Recipient</translation>
    </message>
    <message>
        <source>Recipiente</source>
        <translation>Recipient</translation>
    </message>
    <message>
        <source>Varas</source>
        <translation>Rods</translation>
    </message>
</context>
<context>
    <name>TF_LoginLiberacaoPesagemDesossa</name>
    <message>
        <source>Login para Liberação</source>
        <translation>Release Login</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
</context>
<context>
    <name>TF_MensagemPadrao</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TF_Pallet</name>
    <message>
        <source>Manutenção Pallet</source>
        <translation>Pallet Maintenance</translation>
    </message>
    <message>
        <source>&lt;&amp;F11&gt; Detalhes</source>
        <translation>&lt;&amp;F11&gt; Details</translation>
    </message>
    <message>
        <source>Detalhes do pallet</source>
        <translation>Pallet details</translation>
    </message>
    <message>
        <source>&lt;F12&gt; Transfer&amp;ir Câmara</source>
        <translation>&lt;F12&gt; &amp;Transfer Chamber</translation>
    </message>
    <message>
        <source>Transferir caixas de câmara</source>
        <translation>Transfer boxes between cold chambers</translation>
    </message>
    <message>
        <source>Etiq&amp;uetas</source>
        <translation>&amp;Labels</translation>
    </message>
    <message>
        <source>Etiquetas alocadas no pallet</source>
        <translation>Labels allocated to the pallet</translation>
    </message>
    <message>
        <source>&amp;Pesquisar Pallet</source>
        <translation>&amp;Search Pallet</translation>
    </message>
    <message>
        <source>Pesquisar pallets</source>
        <translation>Search pallets</translation>
    </message>
    <message>
        <source>CodBar Ma&amp;nual</source>
        <translation>Ma&amp;nual Barcode</translation>
    </message>
    <message>
        <source>Digitar um código de barras</source>
        <translation>Type a barcode</translation>
    </message>
    <message>
        <source>C&amp;onfigurar</source>
        <translation>C&amp;onfigure</translation>
    </message>
    <message>
        <source>Configurar a porta do leitor</source>
        <translation>Configure the scanner port</translation>
    </message>
    <message>
        <source>Carregar GRF</source>
        <translation>Load GRF</translation>
    </message>
    <message>
        <source>Carregar pacotes gráficos</source>
        <translation>Load graphic packages</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Contrato</source>
        <translation>Contract</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Chamber</translation>
    </message>
    <message>
        <source>Qtde Mínima</source>
        <translation>Min. Qty</translation>
    </message>
    <message>
        <source>Qtde Caixa</source>
        <translation>Box Qty</translation>
    </message>
    <message>
        <source>Restante</source>
        <translation>Remaining</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Printer Port</translation>
    </message>
    <message>
        <source>Código de Barras</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>Peso Total</source>
        <translation>Total Weight</translation>
    </message>
    <message>
        <source>&amp;Ler</source>
        <translation>&amp;Read</translation>
    </message>
    <message>
        <source>Ler etiquetas de caixas e pallets</source>
        <translation>Read box and pallet labels</translation>
    </message>
    <message>
        <source>&amp;Montar</source>
        <translation>&amp;Assemble</translation>
    </message>
    <message>
        <source>Montar um pallet</source>
        <translation>Assemble a pallet</translation>
    </message>
    <message>
        <source>En&amp;cerrar</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Encerrar o pallet</source>
        <translation>Close the pallet</translation>
    </message>
    <message>
        <source>&amp;Desmontar</source>
        <translation>&amp;Disassemble</translation>
    </message>
    <message>
        <source>Desmontar um pallet</source>
        <translation>Disassemble a pallet</translation>
    </message>
    <message>
        <source>E&amp;tiqueta</source>
        <translation>La&amp;bel</translation>
    </message>
    <message>
        <source>Imprimir a etiqueta do pallet</source>
        <translation>Print the pallet label</translation>
    </message>
    <message>
        <source>&amp;Endereçar</source>
        <translation>Addr&amp;ess</translation>
    </message>
    <message>
        <source>Endereçar pallets</source>
        <translation>Store pallets at an address</translation>
    </message>
    <message>
        <source>Cons&amp;ultar</source>
        <translation>Look &amp;up</translation>
    </message>
    <message>
        <source>Consultar etiqueta</source>
        <translation>Look up a label</translation>
    </message>
    <message>
        <source>2ª &amp;Via</source>
        <translation>2nd Cop&amp;y</translation>
    </message>
    <message>
        <source>Segunda via de etiquetas</source>
        <translation>Reprint labels</translation>
    </message>
    <message>
        <source>&amp;Alocar</source>
        <translation>All&amp;ocate</translation>
    </message>
    <message>
        <source>Alocar pallet manualmente</source>
        <translation>Allocate pallet manually</translation>
    </message>
    <message>
        <source>&amp;Retirar</source>
        <translation>Re&amp;move</translation>
    </message>
    <message>
        <source>Retirar caixas do pallet</source>
        <translation>Remove boxes from the pallet</translation>
    </message>
    <message>
        <source>&amp;Suspender</source>
        <translation>&amp;Suspend</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o leitor na porta: </source>
        <translation>Could not start the scanner on port: </translation>
    </message>
    <message>
        <source>Deseja Continuar?</source>
        <translation>Do you want to continue?</translation>
    </message>
    <message>
        <source>É necessário configurar a porta do Leitor<byte value="xd"/>nos &quot;Parâmetros de Produção&quot;!</source>
        <translation>The Scanner port must be configured<byte value="xd"/>in the &quot;Production Parameters&quot;!</translation>
    </message>
    <message>
        <source>Código de Barras - Manual</source>
        <translation>Barcode - Manual</translation>
    </message>
    <message>
        <source>Problemas ao pesquisar os pallets.</source>
        <translation>Problems searching the pallets.</translation>
    </message>
</context>
<context>
    <name>TF_PalletConsulta</name>
    <message>
        <source>Consulta Caixa</source>
        <translation>Box Inquiry</translation>
    </message>
    <message>
        <source>&lt;F10&gt; &amp;Sair</source>
        <translation>&lt;F10&gt; E&amp;xit</translation>
    </message>
    <message>
        <source>&lt;F5&gt; &amp;OK</source>
        <translation>&lt;F5&gt; &amp;OK</translation>
    </message>
    <message>
        <source>Confirmar</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancel</source>
        <translation>&lt;F4&gt; &amp;Cancel</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&lt;F8&gt; Configurar</source>
        <translation>&lt;F8&gt; Configure</translation>
    </message>
    <message>
        <source>Configurar a porta do leitor</source>
        <translation>Set up the scanner port</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>&lt;F9&gt;</source>
        <translation>&lt;F9&gt;</translation>
    </message>
    <message>
        <source>Detalhes</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Data de Produção</source>
        <translation>Production Date</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Serial Number</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net Weight</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Situação do Pallet</source>
        <translation>Pallet Status</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Chamber</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o leitor na porta: </source>
        <translation>Could not start the scanner on port: </translation>
    </message>
</context>
<context>
    <name>TF_PalletDesmontar</name>
    <message>
        <source>Desmontar Pallet</source>
        <translation>Dismantle Pallet</translation>
    </message>
    <message>
        <source>&lt;F5&gt; &amp;Confirma</source>
        <translation>&lt;F5&gt; &amp;Confirm</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancela</source>
        <translation>&lt;F4&gt; &amp;Cancel</translation>
    </message>
    <message>
        <source>CodBar &amp;Manual</source>
        <translation>&amp;Manual Barcode</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Data Abertura</source>
        <translation>Opening Date</translation>
    </message>
    <message>
        <source>Usuário Abertura</source>
        <translation>Opened By</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Total Caixas</source>
        <translation>Total Boxes</translation>
    </message>
    <message>
        <source>Contrato</source>
        <translation>Contract</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Etiquetas</source>
        <translation>Labels</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Serial Number</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>Production Date</translation>
    </message>
    <message>
        <source>Código de Barras</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o leitor na porta: </source>
        <translation>Could not start the scanner on port: </translation>
    </message>
    <message>
        <source>Código de Barras - Manual</source>
        <translation>Barcode - Manual</translation>
    </message>
</context>
<context>
    <name>TF_PalletDetalhe</name>
    <message>
        <source>Detalhes do Pallet</source>
        <translation>Pallet Details</translation>
    </message>
    <message>
        <source>&amp;Imprimir</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir os detalhes do pallet</source>
        <translation>Print the pallet details</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Qtde Etiquetas</source>
        <translation>Label Qty</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Data de Produção</source>
        <translation>Production Date</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Serial Number</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Tara Emb.</source>
        <translation>Pack Tare</translation>
    </message>
    <message>
        <source>Tara Caixa</source>
        <translation>Box Tare</translation>
    </message>
    <message>
        <source>Tara Total</source>
        <translation>Total Tare</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net Weight</translation>
    </message>
</context>
<context>
    <name>TF_PalletItem</name>
    <message>
        <source>Pallet - Etiquetas Alocadas</source>
        <translation>Pallet - Allocated Labels</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Pesquisar produto (F3)</source>
        <translation>Search product (F3)</translation>
    </message>
    <message>
        <source>Código Produto</source>
        <translation>Product Code</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Serial Number</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>Production Date</translation>
    </message>
    <message>
        <source>Quantidade Total :</source>
        <translation>Total Quantity :</translation>
    </message>
    <message>
        <source>Peso Total :</source>
        <translation>Total Weight :</translation>
    </message>
    <message>
        <source>Peso Médio :</source>
        <translation>Average Weight :</translation>
    </message>
</context>
<context>
    <name>TF_PalletManual</name>
    <message>
        <source>Alocar Pallet Manualmente</source>
        <translation>Allocate Pallet by Hand</translation>
    </message>
    <message>
        <source>&lt;F10&gt; &amp;Sair</source>
        <translation>&lt;F10&gt; E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Imprimir</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Pesquisar Pallet</source>
        <translation>Search Pallet</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Contrato</source>
        <translation>Contract</translation>
    </message>
    <message>
        <source>Qtde Mínima</source>
        <translation>Min. Qty</translation>
    </message>
    <message>
        <source>Qtde Etiquetas</source>
        <translation>Label Qty</translation>
    </message>
    <message>
        <source>Restante</source>
        <translation>Remaining</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>&lt;F1&gt;</source>
        <translation>&lt;F1&gt;</translation>
    </message>
    <message>
        <source>Inclui Item</source>
        <translation>Add Item</translation>
    </message>
    <message>
        <source>&lt;F2&gt;</source>
        <translation>&lt;F2&gt;</translation>
    </message>
    <message>
        <source>Exclui Item</source>
        <translation>Remove Item</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Serial Number</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>Production Date</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Chamber</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>Pallet Manual</source>
        <translation>Manual Pallet</translation>
    </message>
    <message>
        <source>Pallet:</source>
        <translation>Pallet:</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Product:</translation>
    </message>
    <message>
        <source>Contrato:</source>
        <translation>Contract:</translation>
    </message>
    <message>
        <source>Quantidade Mínima:</source>
        <translation>Minimum Quantity:</translation>
    </message>
    <message>
        <source>Quantidade Caixas:</source>
        <translation>Box Quantity:</translation>
    </message>
    <message>
        <source>Restante:</source>
        <translation>Remaining:</translation>
    </message>
    <message>
        <source>Cliente:</source>
        <translation>Customer:</translation>
    </message>
</context>
<context>
    <name>TF_PalletManualDetalhe</name>
    <message>
        <source>Detalhes Pallet Manual</source>
        <translation>Manual Pallet Details</translation>
    </message>
    <message>
        <source>&lt;F5&gt; &amp;OK</source>
        <translation>&lt;F5&gt; &amp;OK</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancel</source>
        <translation>&lt;F4&gt; &amp;Cancel</translation>
    </message>
    <message>
        <source>&lt;F8&gt; Configurar</source>
        <translation>&lt;F8&gt; Configure</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>&lt;F9&gt;</source>
        <translation>&lt;F9&gt;</translation>
    </message>
    <message>
        <source>Detalhes</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Data de Produção</source>
        <translation>Production Date</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Serial Number</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net Weight</translation>
    </message>
</context>
<context>
    <name>TF_PalletMontar</name>
    <message>
        <source>Montar Pallet</source>
        <translation>Assemble Pallet</translation>
    </message>
    <message>
        <source>Pesquisar (F3)</source>
        <translation>Search (F3)</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Misto</source>
        <translation>Mixed</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>O.V.</source>
        <translation>S.O.</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Chamber</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Destino Abate</source>
        <translation>Slaughter Destination</translation>
    </message>
    <message>
        <source>Layout Etiqueta Pallet</source>
        <translation>Pallet Label Layout</translation>
    </message>
    <message>
        <source>(quando o layout for diferente do padrão)</source>
        <translation>(when the layout differs from the default)</translation>
    </message>
    <message>
        <source>Layout Etiqueta Caixa</source>
        <translation>Box Label Layout</translation>
    </message>
    <message>
        <source>(informar caso deseje que seja impressa uma etiqueta a cada leitura)</source>
        <translation>(enter it to print a label at every reading)</translation>
    </message>
    <message>
        <source>Taras</source>
        <translation>Tares</translation>
    </message>
    <message>
        <source>Rack</source>
        <translation>Rack</translation>
    </message>
    <message>
        <source>Strech</source>
        <translation>Stretch</translation>
    </message>
    <message>
        <source>Cantoneira</source>
        <translation>Corner Board</translation>
    </message>
    <message>
        <source>Desmontar Automaticamente ao ler Caixa na Expedição</source>
        <translation>Disassemble Automatically when a Box is read at Shipping</translation>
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
        <translation>Type</translation>
    </message>
    <message>
        <source>Cód. Produto</source>
        <translation>Product Code</translation>
    </message>
    <message>
        <source>Descrição Produto</source>
        <translation>Product Description</translation>
    </message>
    <message>
        <source>Cód. Cliente</source>
        <translation>Customer Code</translation>
    </message>
    <message>
        <source>Razão Social Cliente</source>
        <translation>Customer Name</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Qtd. Mínima</source>
        <translation>Min. Qty</translation>
    </message>
    <message>
        <source>Qtd. Etiquetas</source>
        <translation>Label Qty</translation>
    </message>
    <message>
        <source>Qtd. Restante</source>
        <translation>Remaining Qty</translation>
    </message>
    <message>
        <source>Contrato</source>
        <translation>Contract</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Chamber</translation>
    </message>
    <message>
        <source>Usuário Abertura</source>
        <translation>Opened By</translation>
    </message>
    <message>
        <source>Data/Hora Abertura</source>
        <translation>Opening Date/Time</translation>
    </message>
    <message>
        <source>Pesquisa de Pallets</source>
        <translation>Pallet Search</translation>
    </message>
    <message>
        <source>&amp;Confirmar</source>
        <translation>&amp;Confirm</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
    <message>
        <source>Data Abertura: %1</source>
        <translation>Opening Date: %1</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Uppercase</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Lo&amp;wercase</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>Marcadores da pesquisa ausentes.</source>
        <translation>Search markers missing.</translation>
    </message>
</context>
<context>
    <name>TF_PortaImpressao</name>
    <message>
        <source>Porta Impressão</source>
        <translation>Printer Port</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Confirma a Porta de Impressão</source>
        <translation>Confirms the Printer Port</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>The printer port was not selected!</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1.</source>
        <translation>The file %1 could not be written.</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Largura da Página</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Whole Page</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Normal Size</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>&amp;PDF</source>
        <translation>&amp;PDF</translation>
    </message>
    <message>
        <source>Gravar o relatório em PDF</source>
        <translation>Save the report as PDF</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Gravar em PDF</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>Arquivos PDF (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>Relatório gravado em %1</source>
        <translation>Report saved to %1</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Accounting Posting Inconsistencies Report</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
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
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>TF_VerificaSenha</name>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Digite o nome do usuário e a senha</source>
        <translation>Enter the user name and password</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Falha na conexão com o banco de dados. A senha não pôde ser verificada.</source>
        <translation>The connection to the database failed. The password could not be verified.</translation>
    </message>
    <message>
        <source>Senha e usuário não combinam !</source>
        <translation>User and password do not match!</translation>
    </message>
</context>
<context>
    <name>TF_VisualizarEtiqueta</name>
    <message>
        <source>Visualizar Etiqueta</source>
        <translation>Label Preview</translation>
    </message>
    <message>
        <source>Etiqueta %1 de %2</source>
        <translation>Label %1 of %2</translation>
    </message>
    <message>
        <source>&amp;Zoom:</source>
        <translation>&amp;Zoom:</translation>
    </message>
    <message>
        <source>Comandos não suportados ou aproximados:</source>
        <translation>Unsupported or approximated commands:</translation>
    </message>
    <message>
        <source>Nenhum: a etiqueta foi desenhada por inteiro.</source>
        <translation>None: the whole label was drawn.</translation>
    </message>
    <message>
        <source>O texto enviado não tem etiqueta (^XA ... ^XZ).</source>
        <translation>The text sent holds no label (^XA ... ^XZ).</translation>
    </message>
    <message>
        <source>%1 x %2 mm a %3 dpi, %4 cópia(s)</source>
        <translation>%1 x %2 mm at %3 dpi, %4 copy(ies)</translation>
    </message>
</context>
<context>
    <name>TFilter5</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>codigos</name>
    <message>
        <source>Código de Barras não parametrizado!</source>
        <translation>Barcode not configured!</translation>
    </message>
    <message>
        <source>Número de %1 não informado.</source>
        <translation>Number of %1 not given.</translation>
    </message>
    <message>
        <source>Número de %1 inválido: &quot;%2&quot;.</source>
        <translation>Invalid number of %1: &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>falta o AI %1 (número da caixa)</source>
        <translation>AI %1 (box number) missing</translation>
    </message>
    <message>
        <source>Código GS1 inválido: %1</source>
        <translation>Invalid GS1 code: %1</translation>
    </message>
    <message>
        <source>nenhum dado</source>
        <translation>no data</translation>
    </message>
    <message>
        <source>separador FNC1 fora de lugar na posição %1</source>
        <translation>FNC1 separator out of place at position %1</translation>
    </message>
    <message>
        <source>AI incompleto ou não numérico na posição %1</source>
        <translation>incomplete or non-numeric AI at position %1</translation>
    </message>
    <message>
        <source>AI %1 desconhecido</source>
        <translation>unknown AI %1</translation>
    </message>
    <message>
        <source>AI %1 curto: %2 de %3 dígitos</source>
        <translation>AI %1 too short: %2 of %3 digits</translation>
    </message>
    <message>
        <source>AI %1 vazio</source>
        <translation>AI %1 empty</translation>
    </message>
    <message>
        <source>AI %1 com mais de %2 caracteres (falta o separador FNC1?)</source>
        <translation>AI %1 longer than %2 characters (FNC1 separator missing?)</translation>
    </message>
    <message>
        <source>AI %1 aceita só dígitos</source>
        <translation>AI %1 takes digits only</translation>
    </message>
    <message>
        <source>caractere inválido no AI %1</source>
        <translation>invalid character in AI %1</translation>
    </message>
    <message>
        <source>dígito verificador do AI %1 errado (esperado %2)</source>
        <translation>wrong check digit in AI %1 (expected %2)</translation>
    </message>
    <message>
        <source>data inválida no AI %1: %2</source>
        <translation>invalid date in AI %1: %2</translation>
    </message>
    <message>
        <source>AI %1 repetido</source>
        <translation>AI %1 repeated</translation>
    </message>
</context>
<context>
    <name>db::Database</name>
    <message>
        <source>Memória insuficiente.</source>
        <translation>Out of memory.</translation>
    </message>
</context>
<context>
    <name>db::DatabaseError</name>
    <message>
        <source>A conexão com o banco de dados foi perdida. A próxima ação tentará reconectar.</source>
        <translation>The connection to the database was lost. The next action will try to reconnect.</translation>
    </message>
    <message>
        <source>Não foi possível conectar ao banco de dados.</source>
        <translation>Could not connect to the database.</translation>
    </message>
</context>
<context>
    <name>estacao</name>
    <message>
        <source>Automática</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Senha e usuário não combinam !</source>
        <translation>User and password do not match!</translation>
    </message>
    <message>
        <source>Falha na conexão com o banco de dados. A senha não pôde ser verificada.</source>
        <translation>The connection to the database failed. The password could not be verified.</translation>
    </message>
    <message>
        <source>O Usuário sem permissão para esta operação ! </source>
        <translation>The user has no permission for this operation! </translation>
    </message>
    <message>
        <source>Não é possível iniciar a pesagem! <byte value="xd"/>Não existe Ordem de Produção ativa  para a linha </source>
        <translation>Weighing cannot start! <byte value="xd"/>There is no active Production Order  for the line </translation>
    </message>
    <message>
        <source>Nenhhum &quot;Local de Produção&quot; cadastrado para o usuário </source>
        <translation>No &quot;Production Place&quot; registered for the user </translation>
    </message>
    <message>
        <source> Informe o Local de Produção nos Parâmetros para continuar !</source>
        <translation> Enter the Production Place in the Parameters to go on!</translation>
    </message>
    <message>
        <source>É necessário configurar a especie de movimentação da produção nos Parâmetros de Produção!</source>
        <translation>The movement species of production must be set in the Production Parameters!</translation>
    </message>
    <message>
        <source>É necessário preencher o Código de Fábrica no Cadastro de Linhas de Produção!</source>
        <translation>The Factory Code must be filled in the Production Lines register!</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique.</source>
        <translation>ATTENTION! No scales are configured. Please check.</translation>
    </message>
    <message>
        <source>Porta de impressora não permitida: &quot;%1&quot;.<byte value="xd"/>Informe uma porta (TSPRN, GENERIC, PRN, LPT1 a LPT4, COM1 a COM20), uma fila de impressão, uma impressora de rede (endereço:porta) ou um arquivo listado na configuração da estação.</source>
        <translation>Printer port not allowed: &quot;%1&quot;.<byte value="xd"/>Enter a port (TSPRN, GENERIC, PRN, LPT1 to LPT4, COM1 to COM20), a print queue, a network printer (address:port) or a file listed in the workstation&apos;s settings.</translation>
    </message>
    <message>
        <source>&lt;F1&gt; Pr&amp;odução</source>
        <translation>&lt;F1&gt; Pr&amp;oduction</translation>
    </message>
    <message>
        <source>F1-Embutidos</source>
        <translation>F1-Sausages</translation>
    </message>
    <message>
        <source>Pesagem<byte value="xd"/>
Realizada</source>
        <translation>Weighing<byte value="xd"/>
Done</translation>
    </message>
    <message>
        <source>Desossa</source>
        <translation>Deboning</translation>
    </message>
    <message>
        <source>Embutidos</source>
        <translation>Sausages</translation>
    </message>
    <message>
        <source>Miúdos</source>
        <translation>Offal</translation>
    </message>
    <message>
        <source>Industrializados</source>
        <translation>Processed</translation>
    </message>
    <message>
        <source>Tendal</source>
        <translation>Hanging</translation>
    </message>
    <message>
        <source>Pesquisa Lote</source>
        <translation>Lot Search</translation>
    </message>
    <message>
        <source>Número do Lote</source>
        <translation>Lot Number</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Lote não cadastrado nos lotes de produção para este tipo de operação ou usuário sem permissão para o mesmo!</source>
        <translation>Lot not registered among the production lots for this type of operation, or the user has no permission for it!</translation>
    </message>
    <message>
        <source>Lote inválido!</source>
        <translation>Invalid lot!</translation>
    </message>
    <message>
        <source>O usuário </source>
        <translation>The user </translation>
    </message>
    <message>
        <source> não possui permissão para alterar o lote!</source>
        <translation> is not allowed to change the lot!</translation>
    </message>
    <message>
        <source>O Lote não pode ser definitivo porque ainda não foi localizada a Ordem de Produção!</source>
        <translation>The lot cannot be made permanent because the Production Order has not been found yet!</translation>
    </message>
    <message>
        <source>Lote inexistente ou não permitido para o usuário! Verifique se está cadastrado nos lotes de produção ou se o usuário possui permissão para o mesmo!</source>
        <translation>Lot does not exist or is not allowed for the user! Check that it is registered among the production lots and that the user has permission for it!</translation>
    </message>
    <message>
        <source>Lote inválido ou não permitido para o usuário!</source>
        <translation>Invalid lot or not allowed for the user!</translation>
    </message>
    <message>
        <source>O valor da tara não pode ser menor que zero! Verifique no cadastro do produto os pesos das embalagens e taras cadastradas!</source>
        <translation>The tare cannot be less than zero! Check the packaging weights and tares registered for the product!</translation>
    </message>
    <message>
        <source>&lt;F9&gt;&amp;Lote</source>
        <translation>&lt;F9&gt;&amp;Lot</translation>
    </message>
    <message>
        <source>&lt;F9&gt;&amp;Voltar Lote</source>
        <translation>&lt;F9&gt;&amp;Back to Lot</translation>
    </message>
    <message>
        <source>&lt;Alt+F9&gt;&amp;Lote</source>
        <translation>&lt;Alt+F9&gt;&amp;Lot</translation>
    </message>
    <message>
        <source>A Ordem de Produção escolhida como padrão (%1) está Inativa! </source>
        <translation>The Production Order chosen as default (%1) is Inactive! </translation>
    </message>
    <message>
        <source>Não existe Ordem de Produção ativa para o Produto %1!</source>
        <translation>There is no active Production Order for Product %1!</translation>
    </message>
    <message>
        <source>Produto encerrado e não existente em outra Ordem de Produção!</source>
        <translation>Product closed and not present in another Production Order!</translation>
    </message>
    <message>
        <source>Ordem de Produção não Localizada para a Etiqueta Lida!</source>
        <translation>Production Order not Found for the Label Read!</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é um número de Ordem de Produção válido.</source>
        <translation>&quot;%1&quot; is not a valid Production Order number.</translation>
    </message>
    <message>
        <source>Produto não localizado. Verifique o código GTIN-13 informado.</source>
        <translation>Product not found. Check the GTIN-13 code entered.</translation>
    </message>
    <message>
        <source>Produto informado pelo processo de Pré-Etiqueta</source>
        <translation>Product given by the pre-label process</translation>
    </message>
    <message>
        <source>Etiqueta pertence ao produto (</source>
        <translation>The label belongs to product (</translation>
    </message>
    <message>
        <source>), diferente do produto da produção!</source>
        <translation>), not the product being produced!</translation>
    </message>
    <message>
        <source>Essa operação cancela todas as etiqueta lidas, deseja continuar?</source>
        <translation>This cancels every label read. Continue?</translation>
    </message>
    <message>
        <source>Não existe OP ativa ou usuário não tem permissão no turno da linha de produção ! Por Favor verifique!</source>
        <translation>There is no active production order, or the user has no permission in the production line&apos;s shift! Please check!</translation>
    </message>
    <message>
        <source>Código de Barras de Porcionados inválido!</source>
        <translation>Invalid portioned-product barcode!</translation>
    </message>
    <message>
        <source>É necessário configurar o código EAN no Cadastro de Produto!</source>
        <translation>The EAN code must be set in the product registration!</translation>
    </message>
    <message>
        <source>O Produto informado está bloqueado. Verifique!</source>
        <translation>The product entered is blocked. Please check!</translation>
    </message>
    <message>
        <source>Este terminal está configurado para não usar porta serial. É necessário informar um produto que permita peso padrão!!!</source>
        <translation>This workstation is set up without a serial port. Enter a product that allows a standard weight!</translation>
    </message>
    <message>
        <source>Este produto não possui embalagem! Favor rever o cadastro!</source>
        <translation>This product has no packaging! Please review its registration!</translation>
    </message>
    <message>
        <source>Parametro Lote Inválido!<byte value="xd"/>Verifique se a Descrição esta informada no Lote: </source>
        <translation>Invalid lot parameter!<byte value="xd"/>Check that the lot has a description: </translation>
    </message>
    <message>
        <source>Este Produto não pertence à Linha de Produto Carne com Osso!</source>
        <translation>This product does not belong to the bone-in meat product line!</translation>
    </message>
    <message>
        <source>Produto Inexistente nesta Ordem de Produção! Deseja substituí-la?</source>
        <translation>The product is not in this production order! Replace the order?</translation>
    </message>
    <message>
        <source>Operação não permitida!<byte value="xd"/>Informe o produto que será produzido.</source>
        <translation>Operation not allowed!<byte value="xd"/>Enter the product to be produced.</translation>
    </message>
    <message>
        <source>A quantidade de peças informada está fora do intervalo configurado em Programação de Produção - Detalhes Programação de Produção - Aba - Produtos a Produzir (</source>
        <translation>The number of pieces is outside the range set in Production Planning - Production Planning Details - Tab - Products to Produce (</translation>
    </message>
    <message>
        <source> Data Não Pode Ser Maior Que A Atual !</source>
        <translation> The date cannot be later than today!</translation>
    </message>
    <message>
        <source>O código do produto (posições 2 a 9) deve ter só dígitos e não pode ser zero.</source>
        <translation>The product code (positions 2 to 9) must be digits only and not zero.</translation>
    </message>
    <message>
        <source>O peso bruto (posições 10 a 15) deve ter só dígitos e ser maior que zero.</source>
        <translation>The gross weight (positions 10 to 15) must be digits only and above zero.</translation>
    </message>
    <message>
        <source>O peso líquido (posições 16 a 21) deve ter só dígitos e ser maior que zero.</source>
        <translation>The net weight (positions 16 to 21) must be digits only and above zero.</translation>
    </message>
    <message>
        <source>O peso líquido não pode ser maior que o peso bruto.</source>
        <translation>The net weight cannot be above the gross weight.</translation>
    </message>
    <message>
        <source>A quantidade de peças (posições 22 a 24) deve ter só dígitos.</source>
        <translation>The piece count (positions 22 to 24) must be digits only.</translation>
    </message>
    <message>
        <source>A data de produção (posições 25 a 32) não é uma data válida (ddmmaaaa).</source>
        <translation>The production date (positions 25 to 32) is not a valid date (ddmmyyyy).</translation>
    </message>
    <message>
        <source>A data de produção não pode ser posterior à data atual.</source>
        <translation>The production date cannot be later than today.</translation>
    </message>
    <message>
        <source>Aguardando pesagem...</source>
        <translation>Waiting for weighing...</translation>
    </message>
    <message>
        <source>É necessário informar as etiquetas Internas &lt;F3&gt; </source>
        <translation>The internal labels must be entered &lt;F3&gt; </translation>
    </message>
    <message>
        <source>É necessário confirmar os Lotes &lt;F3&gt; </source>
        <translation>The lots must be confirmed &lt;F3&gt; </translation>
    </message>
    <message>
        <source>Item já concluído!</source>
        <translation>Item already completed!</translation>
    </message>
    <message>
        <source>Ordem de Produção inválida!<byte value="xd"/>Verifique se a OP existe e foi iniciada pelo controle de Produção</source>
        <translation>Invalid production order!<byte value="xd"/>Check that the order exists and was started by production control</translation>
    </message>
    <message>
        <source>É necessário parametrizar &quot;Dias Limite de Produção&quot; no cadastro de parâmetro de produção, aba Pesagem Desossa</source>
        <translation>&quot;Production Day Limit&quot; must be set in the production parameters, tab Deboning Weighing</translation>
    </message>
    <message>
        <source>Data de Impressão não permitida! <byte value="xd"/>
São válidas apenas datas entre %1 e %2 conforme limite de %3 dias configurado nos parametros de produção, aba Pesagem Desossa!</source>
        <translation>Print date not allowed! <byte value="xd"/>
Only dates between %1 and %2 are valid, by the limit of %3 days set in the production parameters, tab Deboning Weighing!</translation>
    </message>
    <message>
        <source>Peso Líquido inválido!<byte value="xd"/>Verifique o peso para não ser negativo</source>
        <translation>Invalid net weight!<byte value="xd"/>Check that the weight is not negative</translation>
    </message>
    <message>
        <source>Peso Líquido inválido!<byte value="xd"/>O peso líquido deve ser maior que zero</source>
        <translation>Invalid net weight!<byte value="xd"/>The net weight must be greater than zero</translation>
    </message>
    <message>
        <source>Tara inválida!<byte value="xd"/>Não foi possível ler a tara do produto</source>
        <translation>Invalid tare!<byte value="xd"/>The product&apos;s tare could not be read</translation>
    </message>
    <message>
        <source>É Necessário ler a Pré-Etiqueta!</source>
        <translation>The pre-label must be read!</translation>
    </message>
    <message>
        <source>Peso Líquido Inválido<byte value="xd"/>Deve estar entre %1 Kg e %2 Kg !</source>
        <translation>Invalid Net Weight<byte value="xd"/>Must be between %1 Kg and %2 Kg !</translation>
    </message>
    <message>
        <source>A emissão de caixas ainda não está disponível nesta estação.<byte value="xd"/>Nenhuma caixa foi emitida.</source>
        <translation>Issuing boxes is not available at this station yet.<byte value="xd"/>No box was issued.</translation>
    </message>
    <message>
        <source>A verificação da quantidade produzida da ordem ainda não está disponível nesta estação.<byte value="xd"/>Nenhuma caixa foi emitida.</source>
        <translation>Checking the order&apos;s produced quantity is not available at this station yet.<byte value="xd"/>No box was issued.</translation>
    </message>
    <message>
        <source>O controle de prateleira ainda não está disponível nesta estação.<byte value="xd"/>Nenhuma caixa foi emitida.</source>
        <translation>Shelf control is not available at this station yet.<byte value="xd"/>No box was issued.</translation>
    </message>
    <message>
        <source>A confirmação dos lotes de abate ainda não está disponível nesta estação.<byte value="xd"/>Nenhuma caixa foi emitida.</source>
        <translation>Confirming the slaughter lots is not available at this station yet.<byte value="xd"/>No box was issued.</translation>
    </message>
    <message>
        <source>As múltiplas etiquetas ainda não estão disponíveis nesta estação.<byte value="xd"/>Nenhuma caixa foi emitida.</source>
        <translation>Multiple labels are not available at this station yet.<byte value="xd"/>No box was issued.</translation>
    </message>
    <message>
        <source>A conferência das peças ainda não está disponível nesta estação.<byte value="xd"/>Nenhuma caixa foi emitida.</source>
        <translation>Checking the pieces is not available at this station yet.<byte value="xd"/>No box was issued.</translation>
    </message>
</context>
<context>
    <name>labels</name>
    <message>
        <source>Modelo de formato numérico inválido: %1</source>
        <translation>Invalid number format model: %1</translation>
    </message>
    <message>
        <source>Modelo de formato de data não reconhecido: %1</source>
        <translation>Date format model not recognized: %1</translation>
    </message>
    <message>
        <source>Verifique a existência do Layout Informado(%1)!</source>
        <translation>Check that the given Layout(%1) exists!</translation>
    </message>
    <message>
        <source>O Layout Informado(%1) encontra-se inativo! Por favor, verifique!</source>
        <translation>The given Layout(%1) is inactive! Please check!</translation>
    </message>
    <message>
        <source>Layout Etiqueta (%1) não localizado. Por favor verifique.</source>
        <translation>Label Layout (%1) not found. Please check.</translation>
    </message>
    <message>
        <source>O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>The SQL Command field of Label Layout (%1) is empty. Please check.</translation>
    </message>
    <message>
        <source>O campo Código ZPL %1 dpi do Layout Etiqueta (%2) está vazio. Por favor verifique.</source>
        <translation>The ZPL Code %1 dpi field of Label Layout (%2) is empty. Please check.</translation>
    </message>
    <message>
        <source>Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na Rotina de Impressão</source>
        <translation>Parameter (%1) given in the SQL of Label Layout (%2) not provided for by the Printing Routine</translation>
    </message>
    <message>
        <source>Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3</source>
        <translation>Attention Problems with parameter %1 with value %2 and data type %3</translation>
    </message>
    <message>
        <source>Etiqueta não impressa, faça a pesagem novamente.Layout (%1) ! Parametros: </source>
        <translation>Label not printed, weigh again.Layout (%1) ! Parameters: </translation>
    </message>
    <message>
        <source>Total parametros: </source>
        <translation>Total parameters: </translation>
    </message>
    <message>
        <source>Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !</source>
        <translation>Error Printing Label. Check the Printing Lay-Out !</translation>
    </message>
    <message>
        <source>Operation aborted</source>
        <translation>Operation aborted</translation>
    </message>
    <message>
        <source>Problemas ao abrir conexão com a porta %1 da impressora !</source>
        <translation>Problems opening the connection to printer port %1 !</translation>
    </message>
    <message>
        <source>Problemas ao acessar o arquivo de impressão &quot;%1&quot;!</source>
        <translation>Problems accessing the print file &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Problemas ao ler o arquivo de impressão &quot;%1&quot;!</source>
        <translation>Problems reading the print file &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Problemas ao abrir a porta %1 da impressora !</source>
        <translation>Problems opening printer port %1 !</translation>
    </message>
    <message>
        <source>Problemas ao enviar dados para a impressora !</source>
        <translation>Problems sending data to the printer !</translation>
    </message>
    <message>
        <source>Problemas ao fechar a conexão com a impressora !</source>
        <translation>Problems closing the connection to the printer !</translation>
    </message>
    <message>
        <source>Impressora Padrão não localizada !
Caso não exista impressora Padrão Instale uma ou use impressão diretamente para porta da Impressora selecionando por exemplo a porta &quot;LPT1&quot;!</source>
        <translation>Default printer not found !
If there is no default printer, install one or print directly to the printer port, selecting for example the port &quot;LPT1&quot;!</translation>
    </message>
    <message>
        <source>Problemas ao adicionar a impressão na fila de Impressão!

Código Técnico do Erro =&gt; %1</source>
        <translation>Problems adding the print job to the print queue!

Technical error code =&gt; %1</translation>
    </message>
    <message>
        <source>Problemas ao transferir dados da impressão para fila de Impressão!

Código Técnico do Erro =&gt; %1</source>
        <translation>Problems transferring the print data to the print queue!

Technical error code =&gt; %1</translation>
    </message>
    <message>
        <source>Problemas ao escalonar impressão na fila de Impressão!

Código Técnico do Erro =&gt; %1</source>
        <translation>Problems scheduling the print job in the print queue!

Technical error code =&gt; %1</translation>
    </message>
    <message>
        <source>A pasta de impressão &quot;%1&quot; não é privada deste usuário. Por favor verifique.</source>
        <translation>The print folder &quot;%1&quot; is not private to this user. Please check.</translation>
    </message>
    <message>
        <source>Problemas ao criar o arquivo de impressão &quot;%1&quot;!</source>
        <translation>Problems creating the print file &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Problemas ao gravar o arquivo de impressão &quot;%1&quot;!</source>
        <translation>Problems writing the print file &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Campo %1 não encontrado no SQL do Layout.</source>
        <translation>Field %1 not found in the layout&apos;s SQL.</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>The printer port was not selected!</translation>
    </message>
    <message>
        <source>É Necessário selecionar ao menos um pacote com arquivo!</source>
        <translation>At least one package with a file must be selected!</translation>
    </message>
    <message>
        <source>Código Pacote</source>
        <translation>Package Code</translation>
    </message>
    <message>
        <source>Descrição Pacote</source>
        <translation>Package Description</translation>
    </message>
    <message>
        <source>É Necessário selecionar ao menos um arquivo!</source>
        <translation>At least one file must be selected!</translation>
    </message>
    <message>
        <source>SUCESSO: Arquivo %1 OK!</source>
        <translation>SUCCESS: File %1 OK!</translation>
    </message>
    <message>
        <source>Enviado com sucesso!</source>
        <translation>Sent successfully!</translation>
    </message>
    <message>
        <source>FALHA: %1. Arquivo %2</source>
        <translation>FAILURE: %1. File %2</translation>
    </message>
    <message>
        <source>Falhou</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>Procedimento de Envio concluído com falhas, verifique e tente novamente!</source>
        <translation>Sending finished with failures, check and try again!</translation>
    </message>
    <message>
        <source>Procedimento de Envio concluído!</source>
        <translation>Sending finished!</translation>
    </message>
    <message>
        <source>Porta inválida! (%1)</source>
        <translation>Invalid port! (%1)</translation>
    </message>
    <message>
        <source>FALHA: Acesso Negado. Arquivo %1</source>
        <translation>FAILURE: Access Denied. File %1</translation>
    </message>
    <message>
        <source>Arquivo GRF</source>
        <translation>GRF File</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Pacote</source>
        <translation>Package</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Pedido de etiqueta recusado: a numeração, a validação e o registro de caixas não estão disponíveis nesta estação.</source>
        <translation>Label request refused: box numbering, validation and recording are not available at this station.</translation>
    </message>
    <message>
        <source>Etiquetas : 1 de %1</source>
        <translation>Labels : 1 of %1</translation>
    </message>
    <message>
        <source>Problemas ao gerar Etiqueta Testeira! 
</source>
        <translation>Problems generating the Box Label! 
</translation>
    </message>
    <message>
        <source>Etiquetas Impressas: %1 de %2</source>
        <translation>Labels Printed: %1 of %2</translation>
    </message>
    <message>
        <source>Problemas com a impressão da Etiqueta Pallet!</source>
        <translation>Problems printing the Pallet Label!</translation>
    </message>
</context>
<context>
    <name>pallet</name>
    <message>
        <source>Pallet completo! A caixa não foi incluída.<byte value="xd"/>Encerre o pallet </source>
        <translation>Pallet full! The box was not added.<byte value="xd"/>Close the pallet </translation>
    </message>
    <message>
        <source>Pallet inválido !</source>
        <translation>Invalid pallet!</translation>
    </message>
    <message>
        <source>Pallet encerrado! </source>
        <translation>Pallet closed! </translation>
    </message>
    <message>
        <source>Pallet concluido! </source>
        <translation>Pallet completed! </translation>
    </message>
    <message>
        <source>Etiqueta não localizada!</source>
        <translation>Label not found!</translation>
    </message>
    <message>
        <source>Atenção! Tipo de Linha do Produto,  diferente das Outras Etiquetas deste Pallet.</source>
        <translation>Attention! The product&apos;s line type differs from the other labels on this pallet.</translation>
    </message>
    <message>
        <source>Esta Etiqueta já pertence ao Pallet </source>
        <translation>This label already belongs to Pallet </translation>
    </message>
    <message>
        <source>Esta Etiqueta pertence ao Pallet </source>
        <translation>This label belongs to Pallet </translation>
    </message>
    <message>
        <source> que não está em montagem neste momento.</source>
        <translation> which is not being assembled at the moment.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Deseja abrir o pallet para montagem?</source>
        <translation><byte value="xd"/>Do you want to open the pallet for assembly?</translation>
    </message>
    <message>
        <source>Esta etiqueta está expedida no sistema !</source>
        <translation>This label is shipped in the system!</translation>
    </message>
    <message>
        <source>Esta etiqueta está cancelada no sistema !</source>
        <translation>This label is cancelled in the system!</translation>
    </message>
    <message>
        <source>Esta etiqueta pertence a uma Ordem Venda com o Destino Abate Diferente do Pallet!</source>
        <translation>This label belongs to a sales order whose slaughter destination differs from the pallet&apos;s!</translation>
    </message>
    <message>
        <source>Não é possível inserir este produto neste pallet!<byte value="xd"/>Produto inválido!</source>
        <translation>This product cannot be added to this pallet!<byte value="xd"/>Invalid product!</translation>
    </message>
    <message>
        <source>Esta caixa não pertence ao contrato (Ordem Venda) nº </source>
        <translation>This box does not belong to contract (sales order) no. </translation>
    </message>
    <message>
        <source>Problemas na inserção da Etiqueta.</source>
        <translation>Problems inserting the label.</translation>
    </message>
    <message>
        <source>Processo Cancelado!</source>
        <translation>Process Cancelled!</translation>
    </message>
    <message>
        <source>Código de Barras de Pallet Inválido! Formato Aceito P999999!</source>
        <translation>Invalid pallet barcode! Accepted format P999999!</translation>
    </message>
    <message>
        <source>Pallet não cadastrado !</source>
        <translation>Pallet not registered!</translation>
    </message>
    <message>
        <source>Operação não permitida! É necessário desfazer o Endereçamento do Pallet!</source>
        <translation>Operation not allowed! The pallet&apos;s address must be removed first!</translation>
    </message>
    <message>
        <source>Pallet Inválido! </source>
        <translation>Invalid Pallet! </translation>
    </message>
    <message>
        <source>P A L L E T   E N D E R E Ç A D O!<byte value="xd"/>Deseja remover o Endereçamento e desmontar?</source>
        <translation>A D D R E S S E D   P A L L E T!<byte value="xd"/>Remove the address and dismantle it?</translation>
    </message>
    <message>
        <source>Pallet já concluído! </source>
        <translation>Pallet already completed! </translation>
    </message>
    <message>
        <source>Pallet Encerrado! Deseja Imprimir a Etiqueta?</source>
        <translation>Pallet Closed! Print the Label?</translation>
    </message>
    <message>
        <source>Atenção! Layout de Pallet Homogêneo não informado nos Parâmetros de Produção na aba &quot;Etiqueta&quot;. Por favor, verifique!</source>
        <translation>Attention! Homogeneous Pallet Layout not set in the Production Parameters, &quot;Etiqueta&quot; tab. Please check!</translation>
    </message>
    <message>
        <source>O Layout (</source>
        <translation>The Layout (</translation>
    </message>
    <message>
        <source>) encontra-se inativo! Por favor, verifique! </source>
        <translation>) is inactive! Please check! </translation>
    </message>
    <message>
        <source>Etiqueta do pallet %1: %2ª via.</source>
        <translation>Pallet %1 label: copy %2.</translation>
    </message>
    <message>
        <source>Pallet não localizado!</source>
        <translation>Pallet not found!</translation>
    </message>
    <message>
        <source>É necessário informar um Pallet válido para fazer a inclusão da etiqueta!</source>
        <translation>A valid pallet must be given to add the label!</translation>
    </message>
    <message>
        <source>Códio de Barras não parametrizado!</source>
        <translation>Barcode not configured!</translation>
    </message>
    <message>
        <source>Caixa não localizada !</source>
        <translation>Box not found!</translation>
    </message>
    <message>
        <source>Esta caixa não pertence a nenhum pallet !</source>
        <translation>This box is not on any pallet!</translation>
    </message>
    <message>
        <source>Confirma a retirada da caixa do Pallet %1 ?</source>
        <translation>Confirm taking the box off Pallet %1 ?</translation>
    </message>
    <message>
        <source>Esta Etiqueta já pertence a este Pallet !</source>
        <translation>This label is already on this Pallet !</translation>
    </message>
    <message>
        <source>Esta Etiqueta já pertence ao Pallet %1!    Deseja fazer a transferência?</source>
        <translation>This label is already on Pallet %1!    Do you want to transfer it?</translation>
    </message>
    <message>
        <source>Esta etiqueta não está liberada no sistema.<byte value="xd"/>Será necessário fazer a liberação antes de expedir!</source>
        <translation>This label is not released in the system.<byte value="xd"/>It must be released before shipping!</translation>
    </message>
    <message>
        <source>Esta caixa não pertence ao contrato(Ordem Venda) nº </source>
        <translation>This box does not belong to contract(Sales Order) no. </translation>
    </message>
    <message>
        <source>Problemas na exclusão da Etiqueta.</source>
        <translation>Problems removing the label.</translation>
    </message>
    <message>
        <source>Detalhes do Pallet</source>
        <translation>Pallet Details</translation>
    </message>
    <message>
        <source>Pallet:</source>
        <translation>Pallet:</translation>
    </message>
    <message>
        <source>Produto: Misto</source>
        <translation>Product: Mixed</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Product:</translation>
    </message>
    <message>
        <source>Quantidade Caixas:</source>
        <translation>Box Quantity:</translation>
    </message>
    <message>
        <source>Cliente:</source>
        <translation>Customer:</translation>
    </message>
    <message>
        <source>Produção</source>
        <translation>Production</translation>
    </message>
    <message>
        <source>Número Série</source>
        <translation>Serial Number</translation>
    </message>
    <message>
        <source>Quantidade Emb</source>
        <translation>Pack Quantity</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Tara Embalagem</source>
        <translation>Packaging Tare</translation>
    </message>
    <message>
        <source>Tara Caixa</source>
        <translation>Box Tare</translation>
    </message>
    <message>
        <source>Tara Total</source>
        <translation>Total Tare</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net Weight</translation>
    </message>
    <message>
        <source>Total Geral</source>
        <translation>Grand Total</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>Código de barra inválido !</source>
        <translation>Invalid barcode!</translation>
    </message>
    <message>
        <source>Caixa retirada do Pallet !</source>
        <translation>Box removed from the pallet!</translation>
    </message>
    <message>
        <source>Não foi possível confirmar se a caixa entrou no pallet. Leia a caixa novamente.</source>
        <translation>Could not confirm whether the box went onto the pallet. Read the box again.</translation>
    </message>
</context>
<context>
    <name>paradas</name>
    <message>
        <source>ATENÇÃO! Não existe Ordem de Produção Ativa.</source>
        <translation>ATTENTION! There is no active Production Order.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É obrigatório informar o motivo da parada!</source>
        <translation>ATTENTION! The reason for the stop is required!</translation>
    </message>
    <message>
        <source>Erro na inserção da Parada!</source>
        <translation>Error inserting the Stop!</translation>
    </message>
    <message>
        <source>Erro ao gravar o motivo da parada!</source>
        <translation>Error saving the reason for the stop!</translation>
    </message>
    <message>
        <source>Confirma o Logoff da Aplicação?</source>
        <translation>Confirm logging off the application?</translation>
    </message>
</context>
<context>
    <name>paradas::TF_ControleParadaProducao</name>
    <message>
        <source>Controle Parada Produção</source>
        <translation>Production Stop Control</translation>
    </message>
    <message>
        <source>&amp;Voltar</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
    <message>
        <source>&amp;Logoff</source>
        <translation>&amp;Log off</translation>
    </message>
    <message>
        <source>Logoff na aplicação</source>
        <translation>Log off the application</translation>
    </message>
    <message>
        <source>Estação de Trabalho Parada</source>
        <translation>Workstation Stopped</translation>
    </message>
    <message>
        <source>Parado desde</source>
        <translation>Stopped since</translation>
    </message>
    <message>
        <source>Linha de Produção</source>
        <translation>Production Line</translation>
    </message>
    <message>
        <source>Estação de Trabalho</source>
        <translation>Workstation</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operator</translation>
    </message>
</context>
<context>
    <name>perifericos::BalancasEstacao</name>
    <message>
        <source>ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique.</source>
        <translation>ATTENTION! No scales are configured. Please check.</translation>
    </message>
    <message>
        <source>Aguardando pesagem...</source>
        <translation>Waiting for weighing...</translation>
    </message>
</context>
<context>
    <name>storage</name>
    <message>
        <source>Estorno Produção</source>
        <translation>Production reversal</translation>
    </message>
    <message>
        <source>Estornada</source>
        <translation>Reversed</translation>
    </message>
    <message>
        <source>Usuário: </source>
        <translation>User: </translation>
    </message>
    <message>
        <source>Motivo: </source>
        <translation>Reason: </translation>
    </message>
    <message>
        <source>Almoxarifado: </source>
        <translation>Warehouse: </translation>
    </message>
    <message>
        <source>OP: </source>
        <translation>PO: </translation>
    </message>
    <message>
        <source>Excluída - Devolução Física</source>
        <translation>Deleted - Physical return</translation>
    </message>
    <message>
        <source>Excluída</source>
        <translation>Deleted</translation>
    </message>
    <message>
        <source>B.O.: </source>
        <translation>Occurrence: </translation>
    </message>
    <message>
        <source>Cliente: </source>
        <translation>Client: </translation>
    </message>
    <message>
        <source>Excluída - Recepção de Produtos</source>
        <translation>Deleted - Product reception</translation>
    </message>
    <message>
        <source>Recepção Nro.: </source>
        <translation>Reception No.: </translation>
    </message>
    <message>
        <source>Fornecedor: </source>
        <translation>Supplier: </translation>
    </message>
    <message>
        <source>Produção Bloqueada</source>
        <translation>Production blocked</translation>
    </message>
    <message>
        <source>Bloqueada</source>
        <translation>Blocked</translation>
    </message>
    <message>
        <source>Setor Responsável: </source>
        <translation>Responsible department: </translation>
    </message>
    <message>
        <source>Motivo Bloqueio: </source>
        <translation>Block reason: </translation>
    </message>
    <message>
        <source>Produção Desbloqueada</source>
        <translation>Production unblocked</translation>
    </message>
    <message>
        <source>Desbloqueada</source>
        <translation>Unblocked</translation>
    </message>
    <message>
        <source>Motivo Desbloqueio: </source>
        <translation>Unblock reason: </translation>
    </message>
    <message>
        <source>Recepção</source>
        <translation>Reception</translation>
    </message>
    <message>
        <source>Recepcionada</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>Nota Fiscal: </source>
        <translation>Invoice: </translation>
    </message>
    <message>
        <source>Categoria: </source>
        <translation>Category: </translation>
    </message>
    <message>
        <source>Recepção Nro: </source>
        <translation>Reception No: </translation>
    </message>
    <message>
        <source>Recepção - NFe Cancelada</source>
        <translation>Reception - Cancelled invoice</translation>
    </message>
    <message>
        <source>Data Cancelamento: </source>
        <translation>Cancellation date: </translation>
    </message>
    <message>
        <source>Expedição</source>
        <translation>Shipment</translation>
    </message>
    <message>
        <source>Expedida</source>
        <translation>Shipped</translation>
    </message>
    <message>
        <source>Pedido Nro: </source>
        <translation>Order No: </translation>
    </message>
    <message>
        <source>Faturamento</source>
        <translation>Invoicing</translation>
    </message>
    <message>
        <source>Vendida</source>
        <translation>Sold</translation>
    </message>
    <message>
        <source>Devolução</source>
        <translation>Return</translation>
    </message>
    <message>
        <source>Devolvida</source>
        <translation>Returned</translation>
    </message>
    <message>
        <source>Requisição</source>
        <translation>Requisition</translation>
    </message>
    <message>
        <source>Requisitada</source>
        <translation>Requisitioned</translation>
    </message>
    <message>
        <source>Nro Requisição: </source>
        <translation>Requisition No: </translation>
    </message>
    <message>
        <source>Cancelada em Inventário</source>
        <translation>Cancelled at inventory</translation>
    </message>
    <message>
        <source>Cancelada</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>Nro Inventário: </source>
        <translation>Inventory No: </translation>
    </message>
    <message>
        <source>Consumo em O.P.</source>
        <translation>Consumed in P.O.</translation>
    </message>
    <message>
        <source>Consumida Produção</source>
        <translation>Consumed by production</translation>
    </message>
    <message>
        <source>O.P.: </source>
        <translation>P.O.: </translation>
    </message>
    <message>
        <source>Linha de Produção: </source>
        <translation>Production line: </translation>
    </message>
    <message>
        <source>Descrição: </source>
        <translation>Description: </translation>
    </message>
    <message>
        <source>Família: </source>
        <translation>Family: </translation>
    </message>
    <message>
        <source>Data Movimentação: </source>
        <translation>Movement date: </translation>
    </message>
    <message>
        <source>Desclassificação Quartos</source>
        <translation>Quarter disqualification</translation>
    </message>
    <message>
        <source>Quarto Desclassificado</source>
        <translation>Quarter disqualified</translation>
    </message>
    <message>
        <source>Motivo - </source>
        <translation>Reason - </translation>
    </message>
    <message>
        <source>Produção</source>
        <translation>Production</translation>
    </message>
    <message>
        <source>Produzida</source>
        <translation>Produced</translation>
    </message>
    <message>
        <source>Reclassificação</source>
        <translation>Reclassification</translation>
    </message>
    <message>
        <source>Reclassificado</source>
        <translation>Reclassified</translation>
    </message>
    <message>
        <source>Transformação Loja: </source>
        <translation>Store transformation: </translation>
    </message>
    <message>
        <source>Almoxarifado Destino: </source>
        <translation>Destination warehouse: </translation>
    </message>
    <message>
        <source>Produto Destino: </source>
        <translation>Destination product: </translation>
    </message>
    <message>
        <source>Quantidade de Peças: </source>
        <translation>Number of pieces: </translation>
    </message>
    <message>
        <source>Código de barra inválido !</source>
        <translation>Invalid barcode!</translation>
    </message>
    <message>
        <source>Caixa não localizada !</source>
        <translation>Box not found!</translation>
    </message>
    <message>
        <source>Etiqueta sem Histórico de Endereçamento!</source>
        <translation>Label without addressing history!</translation>
    </message>
    <message>
        <source>Etiqueta informada não possui detalhes!</source>
        <translation>The label given has no details!</translation>
    </message>
    <message>
        <source>Códio de Barras não parametrizado!</source>
        <translation>Barcode not configured!</translation>
    </message>
    <message>
        <source>Pallet &quot;</source>
        <translation>Pallet &quot;</translation>
    </message>
    <message>
        <source>Atenção! Câmara não encontrada ou não pertence a Empresa conectada. Por favor, verifique!</source>
        <translation>Attention! Chamber not found or not of the connected company. Please check!</translation>
    </message>
    <message>
        <source>Endereço não encontrado ou não disponível!</source>
        <translation>Address not found or not available!</translation>
    </message>
    <message>
        <source>OPERAÇÃO NÃO PERMITIDA!<byte value="xd"/>Endereço Almoxarifado é do tipo Único e já existe um pallet endereçado.</source>
        <translation>OPERATION NOT ALLOWED!<byte value="xd"/>The storage address is of the Single type and already holds a pallet.</translation>
    </message>
    <message>
        <source>OPERAÇÃO NÃO PERMITIDA!<byte value="xd"/>Endereço Almoxarifado já alocado.</source>
        <translation>OPERATION NOT ALLOWED!<byte value="xd"/>Storage address already taken.</translation>
    </message>
    <message>
        <source>OPERAÇÃO NÃO PERMITIDA!<byte value="xd"/>Endereço Almoxarifado é do tipo Coletivo com Capacidade para </source>
        <translation>OPERATION NOT ALLOWED!<byte value="xd"/>The storage address is of the Collective type with room for </translation>
    </message>
    <message>
        <source> Pallets</source>
        <translation> pallets</translation>
    </message>
    <message>
        <source>e já existe(m) </source>
        <translation>and already holds </translation>
    </message>
    <message>
        <source> Pallets endereçados.</source>
        <translation> pallets.</translation>
    </message>
    <message>
        <source>Endereço não pode ser utilizado porque ele está bloqueado pelo Motivo: &quot;</source>
        <translation>The address cannot be used because it is blocked for the reason: &quot;</translation>
    </message>
    <message>
        <source>Atenção!<byte value="xd"/>É necessário informar o Endereço antes de realizar a leitura do Pallet.</source>
        <translation>Attention!<byte value="xd"/>Enter the address before reading the pallet.</translation>
    </message>
    <message>
        <source>Etiqueta fora do Padrão de Pallet!<byte value="xd"/>A 1° posição deve ser &quot;P&quot; e foi lido &quot;</source>
        <translation>Label is not a pallet label!<byte value="xd"/>The 1st position must be &quot;P&quot; and &quot;</translation>
    </message>
    <message>
        <source>Etiqueta fora do Padrão de Pallet!<byte value="xd"/>O N° do Pallet lido &quot;</source>
        <translation>Label is not a pallet label!<byte value="xd"/>The pallet number read &quot;</translation>
    </message>
    <message>
        <source>&quot; deve ser numérico!</source>
        <translation>&quot; must be numeric!</translation>
    </message>
    <message>
        <source>&quot; não encontrado!</source>
        <translation>&quot; not found!</translation>
    </message>
    <message>
        <source>Operação não permitida! O Pallet &quot;</source>
        <translation>Operation not allowed! Pallet &quot;</translation>
    </message>
    <message>
        <source>&quot; está &quot;</source>
        <translation>&quot; is &quot;</translation>
    </message>
    <message>
        <source>Mercado de Destino do Pallet difere do Mercado de Destino do Endereço.</source>
        <translation>The pallet&apos;s destination market differs from the address&apos;s destination market.</translation>
    </message>
    <message>
        <source>Mercado de Destino do Pallet: </source>
        <translation>Destination market of pallet </translation>
    </message>
    <message>
        <source> difere do Mercado de Destino do Endereço.</source>
        <translation> differs from the address&apos;s destination market.</translation>
    </message>
    <message>
        <source>Já existem </source>
        <translation>There are already </translation>
    </message>
    <message>
        <source> Pallets do Produto </source>
        <translation> pallets of product </translation>
    </message>
    <message>
        <source> endereçadas neste endereço, e não é permitido misturar Produtos! Por favor, verifique!</source>
        <translation> stored at this address, and mixing products is not allowed! Please check!</translation>
    </message>
    <message>
        <source>Em endereços que não permitem misturar produtos, não é permitido endereçar pallets mistos! Por favor, verifique</source>
        <translation>Mixed pallets cannot be stored at addresses that do not allow mixing products! Please check</translation>
    </message>
    <message>
        <source>Pallet não informado!</source>
        <translation>No pallet given!</translation>
    </message>
    <message>
        <source>Necessário informar a Operação!</source>
        <translation>Choose the operation!</translation>
    </message>
    <message>
        <source>Operação cancelada!</source>
        <translation>Operation cancelled!</translation>
    </message>
    <message>
        <source>Atenção!<byte value="xd"/>Estação de trabalho </source>
        <translation>Attention!<byte value="xd"/>Workstation </translation>
    </message>
    <message>
        <source> não configurada nos Parâmetros de Produção!</source>
        <translation> is not set up in the Production Parameters!</translation>
    </message>
    <message>
        <source>Câmara de Origem Inexistente! </source>
        <translation>Origin chamber does not exist! </translation>
    </message>
    <message>
        <source>É Necessário Informar a Câmara de Origem!</source>
        <translation>Enter the origin chamber!</translation>
    </message>
    <message>
        <source>É Necessário Informar a Câmara de Destino!</source>
        <translation>Enter the destination chamber!</translation>
    </message>
    <message>
        <source>Endereço não localizado para a Câmara Informada!</source>
        <translation>Address not found in the chamber given!</translation>
    </message>
    <message>
        <source>&quot; ! Por favor, verifique!</source>
        <translation>&quot; ! Please check!</translation>
    </message>
    <message>
        <source>Atenção Atualize as caixas, clicando em Localizar!</source>
        <translation>Attention: refresh the boxes by clicking Find!</translation>
    </message>
    <message>
        <source>Não possui Caixas nesta Câmara para ser Transferida!</source>
        <translation>There are no boxes in this chamber to transfer!</translation>
    </message>
    <message>
        <source>Todas as caixas da Câmara </source>
        <translation>All boxes of chamber </translation>
    </message>
    <message>
        <source> serão transferidas para a Câmara </source>
        <translation> will be transferred to chamber </translation>
    </message>
    <message>
        <source>! Deseja continuar?</source>
        <translation>! Continue?</translation>
    </message>
    <message>
        <source>É necessário informar as Câmaras de Origem e de Destino! </source>
        <translation>Enter the origin and destination chambers! </translation>
    </message>
    <message>
        <source>A Câmara de Origem não pode ser igual a de Destino! </source>
        <translation>The origin chamber cannot be the destination chamber! </translation>
    </message>
    <message>
        <source>Transferindo </source>
        <translation>Transferring </translation>
    </message>
    <message>
        <source> de </source>
        <translation> of </translation>
    </message>
    <message>
        <source> Caixas/Peças do Produto </source>
        <translation> boxes/pieces of product </translation>
    </message>
    <message>
        <source>Caixas não transferidas porque não estão mais onde a lista mostrava (outra estação as moveu, expediu ou cancelou):<byte value="xd"/></source>
        <translation>Boxes not transferred because they are no longer where the list showed them (another station moved, shipped or cancelled them):<byte value="xd"/></translation>
    </message>
    <message>
        <source>Erro ao transferir a caixa </source>
        <translation>Error transferring box </translation>
    </message>
    <message>
        <source>. As caixas anteriores foram transferidas.<byte value="xd"/></source>
        <translation>. The boxes before it were transferred.<byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>zpl</name>
    <message>
        <source>parêntese sem fechar</source>
        <translation>unclosed parenthesis</translation>
    </message>
    <message>
        <source>dados GS1 malformados</source>
        <translation>malformed GS1 data</translation>
    </message>
    <message>
        <source>código de invocação incompleto</source>
        <translation>incomplete invocation code</translation>
    </message>
    <message>
        <source>FNC1 no meio dos dados</source>
        <translation>FNC1 in the middle of the data</translation>
    </message>
    <message>
        <source>código de invocação &gt;%1</source>
        <translation>invocation code &gt;%1</translation>
    </message>
    <message>
        <source>sem memória</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>^CI com troca de caracteres (ignorada)</source>
        <translation>^CI with character remapping (ignored)</translation>
    </message>
    <message>
        <source>^FB justificado (desenhado à esquerda)</source>
        <translation>^FB justified (drawn left-aligned)</translation>
    </message>
    <message>
        <source>^FB com recuo (ignorado)</source>
        <translation>^FB with hanging indent (ignored)</translation>
    </message>
    <message>
        <source>fonte %1 (desenhada com a fonte escalável)</source>
        <translation>font %1 (drawn with the scalable font)</translation>
    </message>
    <message>
        <source>^CI%1 com caracteres acima de 127 (lidos como Latin-1)</source>
        <translation>^CI%1 with characters above 127 (read as Latin-1)</translation>
    </message>
    <message>
        <source>^BC com legenda acima (desenhada abaixo)</source>
        <translation>^BC with interpretation line above (drawn below)</translation>
    </message>
    <message>
        <source>^BC com dígito UCC ou modo U (não desenhado)</source>
        <translation>^BC with UCC check digit or mode U (not drawn)</translation>
    </message>
    <message>
        <source>^BE com dados não numéricos</source>
        <translation>^BE with non-numeric data</translation>
    </message>
    <message>
        <source>^BQ modelo 1 (desenhado como modelo 2)</source>
        <translation>^BQ model 1 (drawn as model 2)</translation>
    </message>
    <message>
        <source>^BQ com entrada manual mista</source>
        <translation>^BQ with mixed manual input</translation>
    </message>
    <message>
        <source>^BX sem ECC 200 (não desenhado)</source>
        <translation>^BX without ECC 200 (not drawn)</translation>
    </message>
    <message>
        <source>^BX: dados GS1 malformados</source>
        <translation>^BX: malformed GS1 data</translation>
    </message>
    <message>
        <source>^BX com sequências de escape (desenhadas como texto)</source>
        <translation>^BX with escape sequences (drawn as text)</translation>
    </message>
    <message>
        <source>^GF binário (tipo %1)</source>
        <translation>binary ^GF (type %1)</translation>
    </message>
    <message>
        <source>^GF com dados inválidos</source>
        <translation>^GF with invalid data</translation>
    </message>
    <message>
        <source>^XG %1: gráfico não carregado</source>
        <translation>^XG %1: graphic not loaded</translation>
    </message>
    <message>
        <source>~DG %1 com dados inválidos</source>
        <translation>~DG %1 with invalid data</translation>
    </message>
    <message>
        <source>^XZ ausente</source>
        <translation>^XZ missing</translation>
    </message>
</context>
</TS>
