<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About Sonavel</source>
        <translation>Acerca de Sonavel</translation>
    </message>
</context>
<context>
    <name>CLevelMeterCtrl</name>
    <message>
        <source>below %1 dBFS</source>
        <translation>por debajo de %1 dBFS</translation>
    </message>
    <message>
        <source>%1 dBFS</source>
        <translation>%1 dBFS</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Izquierdo</translation>
    </message>
    <message>
        <source>right</source>
        <translation>derecho</translation>
    </message>
    <message>
        <source>Input level</source>
        <translation>Nivel de entrada</translation>
    </message>
    <message>
        <source>No input level</source>
        <translation>Sin nivel de entrada</translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation>Nivel %1</translation>
    </message>
    <message>
        <source>, clipping</source>
        <translation>, saturando</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Nivel</translation>
    </message>
</context>
<context>
    <name>CSonavelDlg</name>
    <message>
        <source>&amp;About Sonavel...</source>
        <translation>&amp;Acerca de Sonavel...</translation>
    </message>
    <message>
        <source>Error! Cannot find settings.</source>
        <translation>¡Error! No se encuentra la configuración.</translation>
    </message>
    <message>
        <source>Save the take as</source>
        <translation>Guardar la grabación como</translation>
    </message>
    <message>
        <source>MP3 files (*.mp3);;All files (*)</source>
        <translation>Archivos MP3 (*.mp3);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Stop recording and quit?</source>
        <translation>¿Detener la grabación y salir?</translation>
    </message>
</context>
<context>
    <name>commandLine</name>
    <message>
        <source>unknown option %1</source>
        <translation>opción desconocida %1</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>argumento inesperado %1</translation>
    </message>
    <message>
        <source>%1 and %2 cannot be given together</source>
        <translation>%1 y %2 no pueden darse juntos</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 no admite ningún valor</translation>
    </message>
    <message>
        <source>--bitrate must be one of %1</source>
        <translation>--bitrate debe ser uno de estos valores: %1</translation>
    </message>
    <message>
        <source>--sample-rate must be one of %1</source>
        <translation>--sample-rate debe ser uno de estos valores: %1</translation>
    </message>
    <message>
        <source>%1 must be on or off</source>
        <translation>%1 debe ser on u off</translation>
    </message>
    <message>
        <source>--volume must be a whole number from 0 to 100</source>
        <translation>--volume debe ser un número entero de 0 a 100</translation>
    </message>
    <message>
        <source>--duration must be a number of seconds above 0</source>
        <translation>--duration debe ser un número de segundos mayor que 0</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 necesita un valor</translation>
    </message>
    <message>
        <source>%1 given twice</source>
        <translation>%1 dado dos veces</translation>
    </message>
    <message>
        <source>%1 belongs to --record</source>
        <translation>%1 va con --record</translation>
    </message>
    <message>
        <source>--force and --keep-both cannot be given together</source>
        <translation>--force y --keep-both no pueden darse juntos</translation>
    </message>
    <message>
        <source>Usage: sonavel [--record FILE [options] | --list-devices | --list-takes | --toggle | --start | --stop | --pause | --resume | --mark | --status | --help]
Try &apos;sonavel --help&apos; for more.
</source>
        <translation>Uso: sonavel [--record ARCHIVO [opciones] | --list-devices | --list-takes | --toggle | --start | --stop | --pause | --resume | --mark | --status | --help]
Pruebe «sonavel --help» para saber más.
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
        <translation>Uso: sonavel [OPCIÓN]
Graba el sonido de una entrada en un archivo MP3.

Sin opciones, abre la ventana de grabación, o trae al frente la que ya está
abierta.

Sin pantalla:
  --list-devices      listar cada dispositivo de captura, cada uno seguido de
                      sus entradas con una sangría de dos espacios
  --list-takes        listar las grabaciones hechas, la más reciente primero,
                      una por línea: inicio, duración, tamaño, archivo,
                      dispositivo y entrada, estado (separados por tabuladores)
  --record ARCHIVO    hacer una grabación en ARCHIVO; estas opciones eligen de
                      qué se compone, y lo que no se indique viene de la
                      configuración guardada de la ventana:
    --device NOMBRE   el dispositivo de captura
    --line NOMBRE     la entrada de ese dispositivo
    --bitrate KBPS    %1
    --sample-rate HZ  %2
    --volume PORCENTAJE  el volumen de entrada, de 0 a 100
    --duration SEGUNDOS  detener tras ese tiempo; si no, Ctrl-C, SIGTERM o
                      SIGHUP terminan la grabación, siempre con un archivo
                      completo
    --force           reemplazar ARCHIVO si existe
</translation>
    </message>
    <message>
        <source>    --keep-both       if FILE exists, keep it and record to the next free
                      name beside it (&quot;talk 2.mp3&quot;, &quot;talk 3.mp3&quot;, ...)
FILE may hold the date and time of the start: %Y (year), %m (month), %d
(day), %H (hour), %M (minute), %S (second), and %% for a %; so
&quot;lecture %Y-%m-%d.mp3&quot; names each day&apos;s take.
</source>
        <translation>    --keep-both       si ARCHIVO existe, conservarlo y grabar con el siguiente
                      nombre libre junto a él («talk 2.mp3», «talk 3.mp3», ...)
ARCHIVO puede contener la fecha y la hora del inicio: %Y (año), %m (mes),
%d (día), %H (hora), %M (minuto), %S (segundo), y %% para un %; así
«clase %Y-%m-%d.mp3» da nombre a la grabación de cada día.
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
        <translation>Un dispositivo o una entrada puede nombrarse por su comienzo, sin distinguir
mayúsculas, siempre que solo un nombre empiece así.

La ventana abierta, a través del bus de sesión:
  --toggle            iniciar una grabación, o detener la que está en curso
  --start             iniciar una grabación (si no hay ventana, abrir una)
  --stop              detener la grabación; responde cuando su archivo está
                      completo
  --pause             pausar la grabación; no se graba nada hasta --resume
  --resume            reanudar la grabación en el mismo archivo
  --mark              marcar el momento actual de la grabación; al detenerla
                      las marcas pasan a ser los capítulos del archivo y un
                      archivo de etiquetas junto a él
  --status            mostrar idle, recording, paused o stopping, el archivo,
                      la duración y el tamaño (en reposo, los de la última
                      grabación)
</translation>
    </message>
    <message>
        <source>  --takes             open the Takes window, to play, rename or trash a take
                      (with no dialog running, open one)
</source>
        <translation>  --takes             abrir la ventana Grabaciones, para reproducir, renombrar
                      o tirar a la papelera una grabación (si no hay ventana,
                      abrir una)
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
  -h, --help          mostrar esta ayuda
  --version           mostrar la versión

Estado de salida: 0 si se completó (una grabación guardada), 1 si falló (el
motivo en la salida de error estándar), 2 para opciones rechazadas.
</translation>
    </message>
    <message>
        <source>the MP3 bit rate: %1</source>
        <translation>la tasa de bits del MP3: %1</translation>
    </message>
    <message>
        <source>the sample rate: %1</source>
        <translation>la frecuencia de muestreo: %1</translation>
    </message>
    <message>
        <source>    --echo-cancel on|off  take the speakers&apos; echo out of the microphone on
                      the call device (on unless the settings say off)
    --noise-reduction on|off  reduce the microphone&apos;s steady background
                      noise, on any device (off unless the settings say
                      on)
</source>
        <translation>    --echo-cancel on|off  quitar del micrófono el eco de los altavoces en el
                      dispositivo de llamadas (on, salvo que la configuración
                      diga off)
    --noise-reduction on|off  reducir el ruido de fondo constante del
                      micrófono, en cualquier dispositivo (off, salvo que la
                      configuración diga on)
</translation>
    </message>
</context>
<context>
    <name>commandLineChoices</name>
    <message>
        <source>There are no devices.</source>
        <translation>No hay dispositivos.</translation>
    </message>
    <message>
        <source>The devices are:</source>
        <translation>Los dispositivos son:</translation>
    </message>
    <message>
        <source>There are no lines of %1.</source>
        <translation>%1 no tiene entradas.</translation>
    </message>
    <message>
        <source>The lines of %1 are:</source>
        <translation>Las entradas de %1 son:</translation>
    </message>
    <message>
        <source>Give --bitrate and --sample-rate.</source>
        <translation>Indique --bitrate y --sample-rate.</translation>
    </message>
    <message>
        <source>No device is chosen: give --device NAME.</source>
        <translation>No hay ningún dispositivo elegido: indique --device NOMBRE.</translation>
    </message>
    <message>
        <source>Device &quot;%1&quot; could be any of:</source>
        <translation>El dispositivo «%1» puede ser cualquiera de estos:</translation>
    </message>
    <message>
        <source>No line is chosen: give --line NAME.</source>
        <translation>No hay ninguna entrada elegida: indique --line NOMBRE.</translation>
    </message>
    <message>
        <source>Line &quot;%1&quot; could be any of:</source>
        <translation>La entrada «%1» puede ser cualquiera de estas:</translation>
    </message>
    <message>
        <source>%1 already exists; give --force to replace it.</source>
        <translation>%1 ya existe; indique --force para reemplazarlo.</translation>
    </message>
</context>
<context>
    <name>commandLineTake</name>
    <message>
        <source>input silent</source>
        <translation>entrada en silencio</translation>
    </message>
    <message>
        <source>input %1 dB</source>
        <translation>entrada %1 dB</translation>
    </message>
    <message>
        <source>Recording to %1</source>
        <translation>Grabando en %1</translation>
    </message>
</context>
<context>
    <name>deviceLineLists</name>
    <message>
        <source>%1 was removed</source>
        <translation>Se quitó %1</translation>
    </message>
</context>
<context>
    <name>dialogBoxes</name>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Reemplazar</translation>
    </message>
    <message>
        <source>&amp;Keep both</source>
        <translation>&amp;Conservar ambos</translation>
    </message>
</context>
<context>
    <name>dialogControls</name>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation>Iniciar grabación</translation>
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
        <translation>Tasa de &amp;bits:</translation>
    </message>
    <message>
        <source>&amp;Sample Rate:</source>
        <translation>&amp;Frecuencia:</translation>
    </message>
    <message>
        <source>&amp;Volume:</source>
        <translation>&amp;Volumen:</translation>
    </message>
    <message>
        <source>Save mp3 &amp;to:</source>
        <translation>&amp;Archivo MP3:</translation>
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
        <translation>&amp;Pausa</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Elegir…</translation>
    </message>
    <message>
        <source>Browse for the file</source>
        <translation>Elegir el archivo</translation>
    </message>
    <message>
        <source>P&amp;lay</source>
        <translation>Escuc&amp;har</translation>
    </message>
    <message>
        <source>Show in &amp;folder</source>
        <translation>Ver en la &amp;carpeta</translation>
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
        <translation>&amp;Cancelar el eco de los altavoces en llamadas</translation>
    </message>
    <message>
        <source>Take</source>
        <translation>Grabación</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>&amp;Resume</source>
        <translation>&amp;Reanudar</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Deteniendo...</translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation>Detener grabación</translation>
    </message>
    <message>
        <source>&amp;Reduce background noise</source>
        <translation>&amp;Reducir el ruido de fondo</translation>
    </message>
</context>
<context>
    <name>dialogTake</name>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 ya existe. ¿Reemplazarlo?</translation>
    </message>
    <message>
        <source>Choose a device.</source>
        <translation>Elija un dispositivo.</translation>
    </message>
    <message>
        <source>%1: choose a device.</source>
        <translation>%1: elija un dispositivo.</translation>
    </message>
    <message>
        <source>Choose a line for %1.</source>
        <translation>Elija una entrada para %1.</translation>
    </message>
    <message>
        <source>Choose a bit rate.</source>
        <translation>Elija una tasa de bits.</translation>
    </message>
    <message>
        <source>Choose a sample rate.</source>
        <translation>Elija una frecuencia de muestreo.</translation>
    </message>
    <message>
        <source>The take up to then is in %1.</source>
        <translation>La grabación hasta ese momento está en %1.</translation>
    </message>
    <message>
        <source>The sound server stopped.</source>
        <translation>El servidor de sonido se detuvo.</translation>
    </message>
</context>
<context>
    <name>engineFault</name>
    <message>
        <source>Device not found.</source>
        <translation>No se encontró el dispositivo.</translation>
    </message>
    <message>
        <source>Can&apos;t open WaveIN Device.</source>
        <translation>No se puede abrir el dispositivo de captura.</translation>
    </message>
    <message>
        <source>Can&apos;t create WAVE recording thread.</source>
        <translation>No se puede crear el hilo de grabación.</translation>
    </message>
    <message>
        <source>Can&apos;t allocate memory for WAVE buffer.</source>
        <translation>No se puede reservar memoria para el búfer de grabación.</translation>
    </message>
    <message>
        <source>Error preparing WAVEHDR 1.</source>
        <translation>Error al preparar el búfer 1.</translation>
    </message>
    <message>
        <source>Error preparing WAVEHDR 2.</source>
        <translation>Error al preparar el búfer 2.</translation>
    </message>
    <message>
        <source>Error queueing WAVEHDR 1.</source>
        <translation>Error al poner en cola el búfer 1.</translation>
    </message>
    <message>
        <source>Error queueing WAVEHDR 2.</source>
        <translation>Error al poner en cola el búfer 2.</translation>
    </message>
    <message>
        <source>Error starting record.</source>
        <translation>Error al iniciar la grabación.</translation>
    </message>
    <message>
        <source>Can&apos;t open Mixer Device.</source>
        <translation>No se puede abrir el mezclador del dispositivo.</translation>
    </message>
    <message>
        <source>Mixer&apos;s line not found.</source>
        <translation>No se encontró la entrada del mezclador.</translation>
    </message>
    <message>
        <source>Error loading lame_enc.DLL</source>
        <translation>Error al cargar lame_enc.DLL</translation>
    </message>
    <message>
        <source>Unable to get LAME interfaces</source>
        <translation>No se pueden obtener las interfaces de LAME</translation>
    </message>
    <message>
        <source>ERRORR in beInitStream.</source>
        <translation>ERROR en beInitStream.</translation>
    </message>
    <message>
        <source>Can&apos;t create MP3 file.</source>
        <translation>No se puede crear el archivo MP3.</translation>
    </message>
    <message>
        <source>The file is being recorded by another take.</source>
        <translation>Otra grabación está grabando en el archivo.</translation>
    </message>
    <message>
        <source>Recording stopped: </source>
        <translation>Grabación detenida: </translation>
    </message>
    <message>
        <source>Recording stopped: the MP3 encoder failed.</source>
        <translation>Grabación detenida: falló el codificador MP3.</translation>
    </message>
    <message>
        <source>Recording stopped: the disk is full</source>
        <translation>Grabación detenida: el disco está lleno</translation>
    </message>
    <message>
        <source>The device stopped delivering sound.</source>
        <translation>El dispositivo dejó de enviar sonido.</translation>
    </message>
    <message>
        <source>Recording stopped: the file has reached the size limit</source>
        <translation>Grabación detenida: el archivo alcanzó el tamaño límite</translation>
    </message>
    <message>
        <source>Not enough memory.</source>
        <translation>No hay memoria suficiente.</translation>
    </message>
    <message>
        <source>Too many open files.</source>
        <translation>Demasiados archivos abiertos.</translation>
    </message>
</context>
<context>
    <name>engineText</name>
    <message>
        <source>%1 is no longer there.</source>
        <translation>%1 ya no está.</translation>
    </message>
    <message>
        <source>%1 could not be opened: it may have gone or be busy.</source>
        <translation>No se pudo abrir %1: puede que ya no esté o que esté ocupado.</translation>
    </message>
    <message>
        <source>The settings of %1 could not be reached.</source>
        <translation>No se pudo acceder a los ajustes de %1.</translation>
    </message>
    <message>
        <source>%1 has no line %2 any more.</source>
        <translation>%1 ya no tiene la entrada %2.</translation>
    </message>
    <message>
        <source>The MP3 encoder (liblame_enc.so) was not found beside the program or in the system&apos;s library folders.</source>
        <translation>No se encontró el codificador MP3 (liblame_enc.so) junto al programa ni en las carpetas de bibliotecas del sistema.</translation>
    </message>
    <message>
        <source>The MP3 encoder found (liblame_enc.so) lacks what is asked of it.</source>
        <translation>Al codificador MP3 encontrado (liblame_enc.so) le falta lo que se le pide.</translation>
    </message>
    <message>
        <source>No sound server is running</source>
        <translation>No hay ningún servidor de sonido en marcha</translation>
    </message>
</context>
<context>
    <name>inputMonitor</name>
    <message>
        <source>Microphone</source>
        <translation>Micrófono</translation>
    </message>
    <message>
        <source>speakers</source>
        <translation>altavoces</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Izquierdo</translation>
    </message>
    <message>
        <source>right</source>
        <translation>derecho</translation>
    </message>
</context>
<context>
    <name>remoteClient</name>
    <message>
        <source>Sonavel is not running.</source>
        <translation>Sonavel no está en marcha.</translation>
    </message>
    <message>
        <source>Sonavel did not answer.</source>
        <translation>Sonavel no respondió.</translation>
    </message>
</context>
<context>
    <name>remoteControl</name>
    <message>
        <source>The take did not start; the Sonavel window says why.</source>
        <translation>La grabación no empezó; la ventana de Sonavel dice por qué.</translation>
    </message>
    <message>
        <source>The take waits for an answer in the Sonavel window.</source>
        <translation>La grabación espera una respuesta en la ventana de Sonavel.</translation>
    </message>
    <message>
        <source>No take is running.</source>
        <translation>No hay ninguna grabación en curso.</translation>
    </message>
    <message>
        <source>Sonavel is busy: a take is stopping or its window waits for an answer.</source>
        <translation>Sonavel está ocupado: una grabación se está deteniendo o su ventana espera una respuesta.</translation>
    </message>
</context>
<context>
    <name>settingsTable</name>
    <message>
        <source>%1: cannot be read</source>
        <translation>%1: no se puede leer</translation>
    </message>
    <message>
        <source>%1 has no %2.</source>
        <translation>En %1 falta %2.</translation>
    </message>
</context>
<context>
    <name>sleepInhibitor</name>
    <message>
        <source>Recording to %1</source>
        <translation>Grabando en %1</translation>
    </message>
</context>
<context>
    <name>sonavelCommand</name>
    <message>
        <source>There is no display to open the Takes window on.
</source>
        <translation>No hay ninguna pantalla en la que abrir la ventana Grabaciones.
</translation>
    </message>
    <message>
        <source>The list of takes cannot be read: %1
</source>
        <translation>No se puede leer la lista de grabaciones: %1
</translation>
    </message>
</context>
<context>
    <name>statusStrip</name>
    <message>
        <source>Saved to %1</source>
        <translation>Guardado en %1</translation>
    </message>
</context>
<context>
    <name>storedInput</name>
    <message>
        <source>%1 is not connected</source>
        <translation>%1 no está conectado</translation>
    </message>
</context>
<context>
    <name>takeHealth</name>
    <message>
        <source>recording</source>
        <translation>grabando</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>falta</translation>
    </message>
    <message>
        <source>1 gap</source>
        <translation>1 corte</translation>
    </message>
    <message>
        <source>%1 gaps</source>
        <translation>%1 cortes</translation>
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
        <translation>No se puede crear la carpeta %1.</translation>
    </message>
    <message>
        <source>Another program holds the list of takes.</source>
        <translation>Otro programa tiene la lista de grabaciones.</translation>
    </message>
</context>
<context>
    <name>takeRequestBuilder</name>
    <message>
        <source>Options still blank!</source>
        <translation>¡Aún hay opciones en blanco!</translation>
    </message>
    <message>
        <source>Volume must be a whole number from 0 to 100.</source>
        <translation>El volumen debe ser un número entero de 0 a 100.</translation>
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
        <translation>1 corte (%1)</translation>
    </message>
    <message>
        <source>%1 gaps (%2)</source>
        <translation>%1 cortes (%2)</translation>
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
        <translation>en pausa</translation>
    </message>
    <message>
        <source>%1 left on disk</source>
        <translation>quedan %1 en el disco</translation>
    </message>
    <message>
        <source>Input lost at %1: waiting for %2 to come back</source>
        <translation>Entrada perdida a las %1: esperando a que vuelva %2</translation>
    </message>
    <message>
        <source>Input back after %1; the gap lies in the pause, which the file leaves out</source>
        <translation>La entrada volvió tras %1; el corte cae en la pausa, que el archivo omite</translation>
    </message>
    <message>
        <source>Input back after %1; the gap is kept as silence where the take was not paused</source>
        <translation>La entrada volvió tras %1; el corte se guarda como silencio donde la grabación no estaba en pausa</translation>
    </message>
    <message>
        <source>Input back after %1; the gap is kept as silence</source>
        <translation>La entrada volvió tras %1; el corte se guarda como silencio</translation>
    </message>
    <message>
        <source>The disk is nearly full: %1 left</source>
        <translation>El disco está casi lleno: quedan %1</translation>
    </message>
    <message>
        <source>records at %1 kbps</source>
        <translation>graba a %1 kbps</translation>
    </message>
    <message>
        <source>%1.%2 s of sound were lost: the file could not be written fast enough</source>
        <translation>Se perdieron %1,%2 s de sonido: el archivo no pudo escribirse lo bastante rápido</translation>
    </message>
    <message>
        <source>The file was removed during the take: it was written again with everything recorded</source>
        <translation>El archivo se eliminó durante la grabación: se volvió a escribir con todo lo grabado</translation>
    </message>
    <message>
        <source>No sound from %1: check the input and the volume</source>
        <translation>No llega sonido de %1: compruebe la entrada y el volumen</translation>
    </message>
    <message>
        <source>The input is clipping: lower the volume</source>
        <translation>La entrada satura: baje el volumen</translation>
    </message>
    <message>
        <source>No sound from the microphone: check the input and the volume</source>
        <translation>No llega sonido del micrófono: compruebe la entrada y el volumen</translation>
    </message>
    <message>
        <source>No sound from the speakers</source>
        <translation>No llega sonido de los altavoces</translation>
    </message>
    <message>
        <source>The microphone is clipping: lower the volume</source>
        <translation>El micrófono satura: baje el volumen</translation>
    </message>
    <message>
        <source>The speakers are clipping: lower what they play</source>
        <translation>Los altavoces saturan: baje lo que reproducen</translation>
    </message>
    <message>
        <source>noise reduced</source>
        <translation>ruido reducido</translation>
    </message>
    <message>
        <source>No sound from %1</source>
        <translation>No llega sonido de %1</translation>
    </message>
    <message>
        <source>%1 is clipping: lower what it plays</source>
        <translation>%1 satura: baje lo que reproduce</translation>
    </message>
</context>
<context>
    <name>takesWindow</name>
    <message>
        <source>Takes</source>
        <translation>Grabaciones</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Recorded</source>
        <translation>Grabada</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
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
        <translation>&amp;Reproducir</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Show in &amp;folder</source>
        <translation>Mostrar en la &amp;carpeta</translation>
    </message>
    <message>
        <source>&amp;Rename…</source>
        <translation>Re&amp;nombrar…</translation>
    </message>
    <message>
        <source>Move to &amp;trash</source>
        <translation>Mover a la &amp;papelera</translation>
    </message>
    <message>
        <source>&amp;Drop from list</source>
        <translation>&amp;Quitar de la lista</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Mark %1</source>
        <translation>Marca %1</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>Pa&amp;usa</translation>
    </message>
    <message>
        <source>The take cannot be played.</source>
        <translation>No se puede reproducir la grabación.</translation>
    </message>
    <message>
        <source>Playback stopped.</source>
        <translation>Reproducción detenida.</translation>
    </message>
    <message>
        <source>A name cannot hold a &quot;/&quot;.</source>
        <translation>Un nombre no puede contener «/».</translation>
    </message>
    <message>
        <source>A file named &quot;%1&quot; is already there.</source>
        <translation>Ya hay un archivo llamado «%1».</translation>
    </message>
    <message>
        <source>The take cannot be renamed.</source>
        <translation>No se puede renombrar la grabación.</translation>
    </message>
    <message>
        <source>The list of takes cannot be written.</source>
        <translation>No se puede escribir la lista de grabaciones.</translation>
    </message>
    <message>
        <source>The take cannot be moved to the trash.</source>
        <translation>No se puede mover la grabación a la papelera.</translation>
    </message>
    <message>
        <source>Rename take</source>
        <translation>Renombrar grabación</translation>
    </message>
    <message>
        <source>New name:</source>
        <translation>Nombre nuevo:</translation>
    </message>
</context>
</TS>
