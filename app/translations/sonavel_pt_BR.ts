<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About Sonavel</source>
        <translation>Sobre o Sonavel</translation>
    </message>
</context>
<context>
    <name>CLevelMeterCtrl</name>
    <message>
        <source>below %1 dBFS</source>
        <translation>abaixo de %1 dBFS</translation>
    </message>
    <message>
        <source>%1 dBFS</source>
        <translation>%1 dBFS</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Esquerdo</translation>
    </message>
    <message>
        <source>right</source>
        <translation>direito</translation>
    </message>
    <message>
        <source>Input level</source>
        <translation>Nível de entrada</translation>
    </message>
    <message>
        <source>No input level</source>
        <translation>Sem nível de entrada</translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation>Nível %1</translation>
    </message>
    <message>
        <source>, clipping</source>
        <translation>, saturando</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Nível</translation>
    </message>
</context>
<context>
    <name>CSonavelDlg</name>
    <message>
        <source>&amp;About Sonavel...</source>
        <translation>&amp;Sobre o Sonavel...</translation>
    </message>
    <message>
        <source>Error! Cannot find settings.</source>
        <translation>Erro! Não foi possível encontrar as configurações.</translation>
    </message>
    <message>
        <source>Save the take as</source>
        <translation>Salvar a gravação como</translation>
    </message>
    <message>
        <source>MP3 files (*.mp3);;All files (*)</source>
        <translation>Arquivos MP3 (*.mp3);;Todos os arquivos (*)</translation>
    </message>
    <message>
        <source>Stop recording and quit?</source>
        <translation>Parar a gravação e sair?</translation>
    </message>
</context>
<context>
    <name>commandLine</name>
    <message>
        <source>unknown option %1</source>
        <translation>opção desconhecida %1</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>argumento inesperado %1</translation>
    </message>
    <message>
        <source>%1 and %2 cannot be given together</source>
        <translation>%1 e %2 não podem ser usados juntos</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 não aceita valor</translation>
    </message>
    <message>
        <source>--bitrate must be one of %1</source>
        <translation>--bitrate deve ser um destes valores: %1</translation>
    </message>
    <message>
        <source>--sample-rate must be one of %1</source>
        <translation>--sample-rate deve ser um destes valores: %1</translation>
    </message>
    <message>
        <source>%1 must be on or off</source>
        <translation>%1 deve ser on ou off</translation>
    </message>
    <message>
        <source>--volume must be a whole number from 0 to 100</source>
        <translation>--volume deve ser um número inteiro de 0 a 100</translation>
    </message>
    <message>
        <source>--duration must be a number of seconds above 0</source>
        <translation>--duration deve ser um número de segundos maior que 0</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 precisa de um valor</translation>
    </message>
    <message>
        <source>%1 given twice</source>
        <translation>%1 informado duas vezes</translation>
    </message>
    <message>
        <source>%1 belongs to --record</source>
        <translation>%1 é usado com --record</translation>
    </message>
    <message>
        <source>--force and --keep-both cannot be given together</source>
        <translation>--force e --keep-both não podem ser usados juntos</translation>
    </message>
    <message>
        <source>Usage: sonavel [--record FILE [options] | --list-devices | --list-takes | --toggle | --start | --stop | --pause | --resume | --mark | --status | --help]
Try &apos;sonavel --help&apos; for more.
</source>
        <translation>Uso: sonavel [--record ARQUIVO [opções] | --list-devices | --list-takes | --toggle | --start | --stop | --pause | --resume | --mark | --status | --help]
Tente &quot;sonavel --help&quot; para saber mais.
</translation>
    </message>
    <message>
        <source>Usage: sonavel [OPTION]
Record sound from an input to an MP3 file.

With no option, open the recording dialog, or bring forward the one that is
already open.

Without a display:
  --list-devices      list every capture device, each followed by its input
                      lines indented by two spaces
  --list-takes        list the takes made, newest first, one a line: start,
                      time, size, file, device and line, health (tabs between)
  --record FILE       record one take into FILE; these choose what it is made
                      of, and what is not given comes from the dialog&apos;s stored
                      settings:
    --device NAME     the capture device
    --line NAME       the input line of that device
    --bitrate KBPS    %1
    --sample-rate HZ  %2
    --volume PERCENT  the input volume, 0 to 100
    --duration SECONDS  stop after this long; else Ctrl-C, SIGTERM or SIGHUP
                      end the take, always with a whole file
    --force           replace FILE if it exists
</source>
        <translation>Uso: sonavel [OPÇÃO]
Grava o som de uma entrada em um arquivo MP3.

Sem opções, abre a janela de gravação, ou traz para a frente a que já está
aberta.

Sem tela:
  --list-devices      lista cada dispositivo de captura, cada um seguido das
                      suas entradas com recuo de dois espaços
  --list-takes        lista as gravações feitas, da mais recente para a mais
                      antiga, uma por linha: início, duração, tamanho, arquivo,
                      dispositivo e entrada, estado (separados por tabulações)
  --record ARQUIVO    faz uma gravação em ARQUIVO; estas opções escolhem do que
                      ela é feita, e o que não for informado vem das
                      configurações salvas da janela:
    --device NOME     o dispositivo de captura
    --line NOME       a entrada desse dispositivo
    --bitrate KBPS    %1
    --sample-rate HZ  %2
    --volume PORCENTAGEM  o volume de entrada, de 0 a 100
    --duration SEGUNDOS  para depois desse tempo; senão Ctrl-C, SIGTERM ou
                      SIGHUP encerram a gravação, sempre com um arquivo
                      completo
    --force           substitui ARQUIVO se ele existir
</translation>
    </message>
    <message>
        <source>    --keep-both       if FILE exists, keep it and record to the next free
                      name beside it (&quot;talk 2.mp3&quot;, &quot;talk 3.mp3&quot;, ...)
FILE may hold the date and time of the start: %Y (year), %m (month), %d
(day), %H (hour), %M (minute), %S (second), and %% for a %; so
&quot;lecture %Y-%m-%d.mp3&quot; names each day&apos;s take.
</source>
        <translation>    --keep-both       se ARQUIVO existir, mantém-no e grava no próximo nome
                      livre ao lado (&quot;talk 2.mp3&quot;, &quot;talk 3.mp3&quot;, ...)
ARQUIVO pode conter a data e a hora do início: %Y (ano), %m (mês), %d (dia),
%H (hora), %M (minuto), %S (segundo), e %% para um %; assim
&quot;aula %Y-%m-%d.mp3&quot; dá nome à gravação de cada dia.
</translation>
    </message>
    <message>
        <source>A device or line may be named by its beginning, case aside, as long as only
one name begins that way.

The running dialog, over the session bus:
  --toggle            start a take, or stop the one that runs
  --start             start a take (with no dialog running, open one)
  --stop              stop the take; answers once its file is whole
  --pause             pause the take; nothing is recorded until --resume
  --resume            go on recording into the same file
  --mark              mark the take&apos;s time now; at the stop the marks become
                      the file&apos;s chapters and a label file beside it
  --status            print idle, recording, paused or stopping, the file,
                      time and size (when idle, of the last take)
</source>
        <translation>Um dispositivo ou uma entrada pode ser indicado pelo seu começo, sem
diferenciar maiúsculas de minúsculas, desde que só um nome comece assim.

A janela aberta, pelo barramento de sessão:
  --toggle            inicia uma gravação, ou para a que está em andamento
  --start             inicia uma gravação (sem janela aberta, abre uma)
  --stop              para a gravação; responde quando o arquivo estiver
                      completo
  --pause             pausa a gravação; nada é gravado até --resume
  --resume            continua gravando no mesmo arquivo
  --mark              marca o momento atual da gravação; ao parar, as marcas
                      viram os capítulos do arquivo e um arquivo de rótulos
                      ao lado
  --status            mostra idle, recording, paused ou stopping, o arquivo,
                      a duração e o tamanho (parado, os da última gravação)
</translation>
    </message>
    <message>
        <source>  --takes             open the Takes window, to play, rename or trash a take
                      (with no dialog running, open one)
</source>
        <translation>  --takes             abre a janela Gravações, para reproduzir, renomear ou
                      mandar para a lixeira uma gravação (sem janela aberta,
                      abre uma)
</translation>
    </message>
    <message>
        <source>
  -h, --help          show this help
  --version           show the version

Exit status: 0 when done (a take saved), 1 when it failed (the reason on
standard error), 2 for options that were refused.
</source>
        <translation>
  -h, --help          mostra esta ajuda
  --version           mostra a versão

Status de saída: 0 quando concluído (uma gravação salva), 1 quando falhou (o
motivo na saída de erro padrão), 2 para opções recusadas.
</translation>
    </message>
    <message>
        <source>the MP3 bit rate: %1</source>
        <translation>a taxa de bits do MP3: %1</translation>
    </message>
    <message>
        <source>the sample rate: %1</source>
        <translation>a taxa de amostragem: %1</translation>
    </message>
    <message>
        <source>    --echo-cancel on|off  take the speakers&apos; echo out of the microphone on
                      the call device (on unless the settings say off)
    --noise-reduction on|off  reduce the microphone&apos;s steady background
                      noise, on any device (off unless the settings say
                      on)
</source>
        <translation>    --echo-cancel on|off  tira do microfone o eco dos alto-falantes no
                      dispositivo de chamadas (on, a menos que as
                      configurações digam off)
    --noise-reduction on|off  reduz o ruído de fundo constante do microfone,
                      em qualquer dispositivo (off, a menos que as
                      configurações digam on)
</translation>
    </message>
</context>
<context>
    <name>commandLineChoices</name>
    <message>
        <source>There are no devices.</source>
        <translation>Não há dispositivos.</translation>
    </message>
    <message>
        <source>The devices are:</source>
        <translation>Os dispositivos são:</translation>
    </message>
    <message>
        <source>There are no lines of %1.</source>
        <translation>%1 não tem entradas.</translation>
    </message>
    <message>
        <source>The lines of %1 are:</source>
        <translation>As entradas de %1 são:</translation>
    </message>
    <message>
        <source>Give --bitrate and --sample-rate.</source>
        <translation>Informe --bitrate e --sample-rate.</translation>
    </message>
    <message>
        <source>No device is chosen: give --device NAME.</source>
        <translation>Nenhum dispositivo escolhido: informe --device NOME.</translation>
    </message>
    <message>
        <source>Device &quot;%1&quot; could be any of:</source>
        <translation>O dispositivo &quot;%1&quot; pode ser qualquer um destes:</translation>
    </message>
    <message>
        <source>No line is chosen: give --line NAME.</source>
        <translation>Nenhuma entrada escolhida: informe --line NOME.</translation>
    </message>
    <message>
        <source>Line &quot;%1&quot; could be any of:</source>
        <translation>A entrada &quot;%1&quot; pode ser qualquer uma destas:</translation>
    </message>
    <message>
        <source>%1 already exists; give --force to replace it.</source>
        <translation>%1 já existe; informe --force para substituí-lo.</translation>
    </message>
</context>
<context>
    <name>commandLineTake</name>
    <message>
        <source>input silent</source>
        <translation>entrada em silêncio</translation>
    </message>
    <message>
        <source>input %1 dB</source>
        <translation>entrada %1 dB</translation>
    </message>
    <message>
        <source>Recording to %1</source>
        <translation>Gravando em %1</translation>
    </message>
</context>
<context>
    <name>deviceLineLists</name>
    <message>
        <source>%1 was removed</source>
        <translation>%1 foi removido</translation>
    </message>
</context>
<context>
    <name>dialogBoxes</name>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Substituir</translation>
    </message>
    <message>
        <source>&amp;Keep both</source>
        <translation>&amp;Manter ambos</translation>
    </message>
</context>
<context>
    <name>dialogControls</name>
    <message>
        <source>Exit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation>Iniciar gravação</translation>
    </message>
    <message>
        <source>&amp;Device:</source>
        <translation>&amp;Dispositivo:</translation>
    </message>
    <message>
        <source>L&amp;ine:</source>
        <translation>&amp;Entrada:</translation>
    </message>
    <message>
        <source>&amp;Bit Rate:</source>
        <translation>Taxa de &amp;bits:</translation>
    </message>
    <message>
        <source>&amp;Sample Rate:</source>
        <translation>&amp;Amostragem:</translation>
    </message>
    <message>
        <source>&amp;Volume:</source>
        <translation>&amp;Volume:</translation>
    </message>
    <message>
        <source>Save mp3 &amp;to:</source>
        <translation>&amp;Salvar em:</translation>
    </message>
    <message>
        <source>kbps</source>
        <translation>kbps</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>Pa&amp;usar</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Alterar…</translation>
    </message>
    <message>
        <source>Browse for the file</source>
        <translation>Escolher o arquivo</translation>
    </message>
    <message>
        <source>P&amp;lay</source>
        <translation>&amp;Ouvir</translation>
    </message>
    <message>
        <source>Show in &amp;folder</source>
        <translation>Mostrar na &amp;pasta</translation>
    </message>
    <message>
        <source>Ta&amp;kes…</source>
        <translation>&amp;Lista…</translation>
    </message>
    <message>
        <source>&amp;Mark</source>
        <translation>&amp;Marcar</translation>
    </message>
    <message>
        <source>&amp;Cancel the speakers&apos; echo on calls</source>
        <translation>&amp;Cancelar o eco dos alto-falantes em chamadas</translation>
    </message>
    <message>
        <source>Take</source>
        <translation>Gravação</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>&amp;Resume</source>
        <translation>&amp;Continuar</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Parando...</translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation>Parar gravação</translation>
    </message>
    <message>
        <source>&amp;Reduce background noise</source>
        <translation>&amp;Reduzir o ruído de fundo</translation>
    </message>
</context>
<context>
    <name>dialogTake</name>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 já existe. Substituir?</translation>
    </message>
    <message>
        <source>Choose a device.</source>
        <translation>Escolha um dispositivo.</translation>
    </message>
    <message>
        <source>%1: choose a device.</source>
        <translation>%1: escolha um dispositivo.</translation>
    </message>
    <message>
        <source>Choose a line for %1.</source>
        <translation>Escolha uma entrada para %1.</translation>
    </message>
    <message>
        <source>Choose a bit rate.</source>
        <translation>Escolha uma taxa de bits.</translation>
    </message>
    <message>
        <source>Choose a sample rate.</source>
        <translation>Escolha uma taxa de amostragem.</translation>
    </message>
    <message>
        <source>The take up to then is in %1.</source>
        <translation>A gravação até então está em %1.</translation>
    </message>
    <message>
        <source>The sound server stopped.</source>
        <translation>O servidor de som parou.</translation>
    </message>
</context>
<context>
    <name>engineFault</name>
    <message>
        <source>Device not found.</source>
        <translation>Dispositivo não encontrado.</translation>
    </message>
    <message>
        <source>Can&apos;t open WaveIN Device.</source>
        <translation>Não foi possível abrir o dispositivo de captura.</translation>
    </message>
    <message>
        <source>Can&apos;t create WAVE recording thread.</source>
        <translation>Não foi possível criar a thread de gravação.</translation>
    </message>
    <message>
        <source>Can&apos;t allocate memory for WAVE buffer.</source>
        <translation>Não foi possível alocar memória para o buffer de gravação.</translation>
    </message>
    <message>
        <source>Error preparing WAVEHDR 1.</source>
        <translation>Erro ao preparar o buffer 1.</translation>
    </message>
    <message>
        <source>Error preparing WAVEHDR 2.</source>
        <translation>Erro ao preparar o buffer 2.</translation>
    </message>
    <message>
        <source>Error queueing WAVEHDR 1.</source>
        <translation>Erro ao enfileirar o buffer 1.</translation>
    </message>
    <message>
        <source>Error queueing WAVEHDR 2.</source>
        <translation>Erro ao enfileirar o buffer 2.</translation>
    </message>
    <message>
        <source>Error starting record.</source>
        <translation>Erro ao iniciar a gravação.</translation>
    </message>
    <message>
        <source>Can&apos;t open Mixer Device.</source>
        <translation>Não foi possível abrir o mixer do dispositivo.</translation>
    </message>
    <message>
        <source>Mixer&apos;s line not found.</source>
        <translation>Entrada do mixer não encontrada.</translation>
    </message>
    <message>
        <source>Error loading lame_enc.DLL</source>
        <translation>Erro ao carregar lame_enc.DLL</translation>
    </message>
    <message>
        <source>Unable to get LAME interfaces</source>
        <translation>Não foi possível obter as interfaces do LAME</translation>
    </message>
    <message>
        <source>ERRORR in beInitStream.</source>
        <translation>ERRO em beInitStream.</translation>
    </message>
    <message>
        <source>Can&apos;t create MP3 file.</source>
        <translation>Não foi possível criar o arquivo MP3.</translation>
    </message>
    <message>
        <source>The file is being recorded by another take.</source>
        <translation>Outra gravação está gravando no arquivo.</translation>
    </message>
    <message>
        <source>Recording stopped: </source>
        <translation>Gravação parada: </translation>
    </message>
    <message>
        <source>Recording stopped: the MP3 encoder failed.</source>
        <translation>Gravação parada: o codificador MP3 falhou.</translation>
    </message>
    <message>
        <source>Recording stopped: the disk is full</source>
        <translation>Gravação parada: o disco está cheio</translation>
    </message>
    <message>
        <source>The device stopped delivering sound.</source>
        <translation>O dispositivo parou de fornecer som.</translation>
    </message>
    <message>
        <source>Recording stopped: the file has reached the size limit</source>
        <translation>Gravação parada: o arquivo atingiu o tamanho máximo</translation>
    </message>
    <message>
        <source>Not enough memory.</source>
        <translation>Memória insuficiente.</translation>
    </message>
    <message>
        <source>Too many open files.</source>
        <translation>Muitos arquivos abertos.</translation>
    </message>
</context>
<context>
    <name>engineText</name>
    <message>
        <source>%1 is no longer there.</source>
        <translation>%1 não está mais lá.</translation>
    </message>
    <message>
        <source>%1 could not be opened: it may have gone or be busy.</source>
        <translation>Não foi possível abrir %1: talvez tenha sido removido ou esteja ocupado.</translation>
    </message>
    <message>
        <source>The settings of %1 could not be reached.</source>
        <translation>Não foi possível acessar as configurações de %1.</translation>
    </message>
    <message>
        <source>%1 has no line %2 any more.</source>
        <translation>%1 não tem mais a entrada %2.</translation>
    </message>
    <message>
        <source>The MP3 encoder (liblame_enc.so) was not found beside the program or in the system&apos;s library folders.</source>
        <translation>O codificador MP3 (liblame_enc.so) não foi encontrado ao lado do programa nem nas pastas de bibliotecas do sistema.</translation>
    </message>
    <message>
        <source>The MP3 encoder found (liblame_enc.so) lacks what is asked of it.</source>
        <translation>Falta ao codificador MP3 encontrado (liblame_enc.so) o que lhe é pedido.</translation>
    </message>
    <message>
        <source>No sound server is running</source>
        <translation>Nenhum servidor de som em execução</translation>
    </message>
</context>
<context>
    <name>inputMonitor</name>
    <message>
        <source>Microphone</source>
        <translation>Microfone</translation>
    </message>
    <message>
        <source>speakers</source>
        <translation>alto-falantes</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Esquerdo</translation>
    </message>
    <message>
        <source>right</source>
        <translation>direito</translation>
    </message>
</context>
<context>
    <name>remoteClient</name>
    <message>
        <source>Sonavel is not running.</source>
        <translation>O Sonavel não está em execução.</translation>
    </message>
    <message>
        <source>Sonavel did not answer.</source>
        <translation>O Sonavel não respondeu.</translation>
    </message>
</context>
<context>
    <name>remoteControl</name>
    <message>
        <source>The take did not start; the Sonavel window says why.</source>
        <translation>A gravação não começou; a janela do Sonavel diz por quê.</translation>
    </message>
    <message>
        <source>The take waits for an answer in the Sonavel window.</source>
        <translation>A gravação aguarda uma resposta na janela do Sonavel.</translation>
    </message>
    <message>
        <source>No take is running.</source>
        <translation>Nenhuma gravação em andamento.</translation>
    </message>
    <message>
        <source>Sonavel is busy: a take is stopping or its window waits for an answer.</source>
        <translation>O Sonavel está ocupado: uma gravação está parando ou a janela aguarda uma resposta.</translation>
    </message>
</context>
<context>
    <name>settingsTable</name>
    <message>
        <source>%1: cannot be read</source>
        <translation>%1: não pode ser lido</translation>
    </message>
    <message>
        <source>%1 has no %2.</source>
        <translation>Falta %2 em %1.</translation>
    </message>
</context>
<context>
    <name>sleepInhibitor</name>
    <message>
        <source>Recording to %1</source>
        <translation>Gravando em %1</translation>
    </message>
</context>
<context>
    <name>sonavelCommand</name>
    <message>
        <source>There is no display to open the Takes window on.
</source>
        <translation>Não há tela em que abrir a janela Gravações.
</translation>
    </message>
    <message>
        <source>The list of takes cannot be read: %1
</source>
        <translation>Não foi possível ler a lista de gravações: %1
</translation>
    </message>
</context>
<context>
    <name>statusStrip</name>
    <message>
        <source>Saved to %1</source>
        <translation>Salvo em %1</translation>
    </message>
</context>
<context>
    <name>storedInput</name>
    <message>
        <source>%1 is not connected</source>
        <translation>%1 não está conectado</translation>
    </message>
</context>
<context>
    <name>takeHealth</name>
    <message>
        <source>recording</source>
        <translation>gravando</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>ausente</translation>
    </message>
    <message>
        <source>1 gap</source>
        <translation>1 interrupção</translation>
    </message>
    <message>
        <source>%1 gaps</source>
        <translation>%1 interrupções</translation>
    </message>
    <message>
        <source>clipped %1 s</source>
        <translation>saturada %1 s</translation>
    </message>
    <message>
        <source>1 mark</source>
        <translation>1 marca</translation>
    </message>
    <message>
        <source>%1 marks</source>
        <translation>%1 marcas</translation>
    </message>
</context>
<context>
    <name>takeIndex</name>
    <message>
        <source>Cannot make the folder %1.</source>
        <translation>Não foi possível criar a pasta %1.</translation>
    </message>
    <message>
        <source>Another program holds the list of takes.</source>
        <translation>Outro programa está usando a lista de gravações.</translation>
    </message>
</context>
<context>
    <name>takeRequestBuilder</name>
    <message>
        <source>Options still blank!</source>
        <translation>Ainda há opções em branco!</translation>
    </message>
    <message>
        <source>Volume must be a whole number from 0 to 100.</source>
        <translation>O volume deve ser um número inteiro de 0 a 100.</translation>
    </message>
</context>
<context>
    <name>takeText</name>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1.%2 s</source>
        <translation>%1,%2 s</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>1 mark</source>
        <translation>1 marca</translation>
    </message>
    <message>
        <source>%1 marks</source>
        <translation>%1 marcas</translation>
    </message>
    <message>
        <source>1 gap (%1)</source>
        <translation>1 interrupção (%1)</translation>
    </message>
    <message>
        <source>%1 gaps (%2)</source>
        <translation>%1 interrupções (%2)</translation>
    </message>
    <message>
        <source>clipped %1</source>
        <translation>saturada %1</translation>
    </message>
    <message>
        <source>echo cancelled</source>
        <translation>eco cancelado</translation>
    </message>
    <message>
        <source>%1 kbps</source>
        <translation>%1 kbps</translation>
    </message>
    <message>
        <source>paused</source>
        <translation>pausada</translation>
    </message>
    <message>
        <source>%1 left on disk</source>
        <translation>%1 restantes no disco</translation>
    </message>
    <message>
        <source>Input lost at %1: waiting for %2 to come back</source>
        <translation>Entrada perdida em %1: aguardando %2 voltar</translation>
    </message>
    <message>
        <source>Input back after %1; the gap lies in the pause, which the file leaves out</source>
        <translation>Entrada de volta após %1; a interrupção está na pausa, que o arquivo omite</translation>
    </message>
    <message>
        <source>Input back after %1; the gap is kept as silence where the take was not paused</source>
        <translation>Entrada de volta após %1; a interrupção fica como silêncio onde a gravação não estava pausada</translation>
    </message>
    <message>
        <source>Input back after %1; the gap is kept as silence</source>
        <translation>Entrada de volta após %1; a interrupção fica como silêncio</translation>
    </message>
    <message>
        <source>The disk is nearly full: %1 left</source>
        <translation>O disco está quase cheio: %1 restantes</translation>
    </message>
    <message>
        <source>records at %1 kbps</source>
        <translation>grava a %1 kbps</translation>
    </message>
    <message>
        <source>%1.%2 s of sound were lost: the file could not be written fast enough</source>
        <translation>%1,%2 s de som foram perdidos: o arquivo não pôde ser escrito rápido o bastante</translation>
    </message>
    <message>
        <source>The file was removed during the take: it was written again with everything recorded</source>
        <translation>O arquivo foi removido durante a gravação: ele foi escrito de novo com tudo o que foi gravado</translation>
    </message>
    <message>
        <source>No sound from %1: check the input and the volume</source>
        <translation>Sem som de %1: verifique a entrada e o volume</translation>
    </message>
    <message>
        <source>The input is clipping: lower the volume</source>
        <translation>A entrada está saturando: abaixe o volume</translation>
    </message>
    <message>
        <source>No sound from the microphone: check the input and the volume</source>
        <translation>Sem som do microfone: verifique a entrada e o volume</translation>
    </message>
    <message>
        <source>No sound from the speakers</source>
        <translation>Sem som dos alto-falantes</translation>
    </message>
    <message>
        <source>The microphone is clipping: lower the volume</source>
        <translation>O microfone está saturando: abaixe o volume</translation>
    </message>
    <message>
        <source>The speakers are clipping: lower what they play</source>
        <translation>Os alto-falantes estão saturando: abaixe o que eles tocam</translation>
    </message>
    <message>
        <source>noise reduced</source>
        <translation>ruído reduzido</translation>
    </message>
    <message>
        <source>No sound from %1</source>
        <translation>Sem som de %1</translation>
    </message>
    <message>
        <source>%1 is clipping: lower what it plays</source>
        <translation>%1 está saturando: abaixe o que ele toca</translation>
    </message>
</context>
<context>
    <name>takesWindow</name>
    <message>
        <source>Takes</source>
        <translation>Gravações</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Recorded</source>
        <translation>Gravada em</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Duração</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamanho</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Dispositivo</translation>
    </message>
    <message>
        <source>Health</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Reproduzir</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posição</translation>
    </message>
    <message>
        <source>Show in &amp;folder</source>
        <translation>Mostrar na &amp;pasta</translation>
    </message>
    <message>
        <source>&amp;Rename…</source>
        <translation>Re&amp;nomear…</translation>
    </message>
    <message>
        <source>Move to &amp;trash</source>
        <translation>Mover para a &amp;lixeira</translation>
    </message>
    <message>
        <source>&amp;Drop from list</source>
        <translation>&amp;Tirar da lista</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Mark %1</source>
        <translation>Marca %1</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>Pa&amp;usar</translation>
    </message>
    <message>
        <source>The take cannot be played.</source>
        <translation>Não foi possível reproduzir a gravação.</translation>
    </message>
    <message>
        <source>Playback stopped.</source>
        <translation>Reprodução parada.</translation>
    </message>
    <message>
        <source>A name cannot hold a &quot;/&quot;.</source>
        <translation>Um nome não pode conter &quot;/&quot;.</translation>
    </message>
    <message>
        <source>A file named &quot;%1&quot; is already there.</source>
        <translation>Já existe um arquivo chamado &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The take cannot be renamed.</source>
        <translation>Não foi possível renomear a gravação.</translation>
    </message>
    <message>
        <source>The list of takes cannot be written.</source>
        <translation>Não foi possível escrever a lista de gravações.</translation>
    </message>
    <message>
        <source>The take cannot be moved to the trash.</source>
        <translation>Não foi possível mover a gravação para a lixeira.</translation>
    </message>
    <message>
        <source>Rename take</source>
        <translation>Renomear gravação</translation>
    </message>
    <message>
        <source>New name:</source>
        <translation>Novo nome:</translation>
    </message>
</context>
</TS>
