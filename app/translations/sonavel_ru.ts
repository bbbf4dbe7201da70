<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About Sonavel</source>
        <translation>О программе Sonavel</translation>
    </message>
</context>
<context>
    <name>CLevelMeterCtrl</name>
    <message>
        <source>below %1 dBFS</source>
        <translation>ниже %1 дБFS</translation>
    </message>
    <message>
        <source>%1 dBFS</source>
        <translation>%1 дБFS</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Левый</translation>
    </message>
    <message>
        <source>right</source>
        <translation>правый</translation>
    </message>
    <message>
        <source>Input level</source>
        <translation>Уровень входа</translation>
    </message>
    <message>
        <source>No input level</source>
        <translation>Нет уровня входа</translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation>Уровень %1</translation>
    </message>
    <message>
        <source>, clipping</source>
        <translation>, перегрузка</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Уровень</translation>
    </message>
</context>
<context>
    <name>CSonavelDlg</name>
    <message>
        <source>&amp;About Sonavel...</source>
        <translation>&amp;О программе Sonavel...</translation>
    </message>
    <message>
        <source>Error! Cannot find settings.</source>
        <translation>Ошибка! Не удалось найти настройки.</translation>
    </message>
    <message>
        <source>Save the take as</source>
        <translation>Сохранить запись как</translation>
    </message>
    <message>
        <source>MP3 files (*.mp3);;All files (*)</source>
        <translation>Файлы MP3 (*.mp3);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Stop recording and quit?</source>
        <translation>Остановить запись и выйти?</translation>
    </message>
</context>
<context>
    <name>commandLine</name>
    <message>
        <source>unknown option %1</source>
        <translation>неизвестный параметр %1</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>лишний аргумент %1</translation>
    </message>
    <message>
        <source>%1 and %2 cannot be given together</source>
        <translation>%1 и %2 нельзя указывать вместе</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 не принимает значения</translation>
    </message>
    <message>
        <source>--bitrate must be one of %1</source>
        <translation>--bitrate должен быть одним из значений: %1</translation>
    </message>
    <message>
        <source>--sample-rate must be one of %1</source>
        <translation>--sample-rate должен быть одним из значений: %1</translation>
    </message>
    <message>
        <source>%1 must be on or off</source>
        <translation>%1 должен быть on или off</translation>
    </message>
    <message>
        <source>--volume must be a whole number from 0 to 100</source>
        <translation>--volume должен быть целым числом от 0 до 100</translation>
    </message>
    <message>
        <source>--duration must be a number of seconds above 0</source>
        <translation>--duration должен быть числом секунд больше 0</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 требует значения</translation>
    </message>
    <message>
        <source>%1 given twice</source>
        <translation>%1 указан дважды</translation>
    </message>
    <message>
        <source>%1 belongs to --record</source>
        <translation>%1 относится к --record</translation>
    </message>
    <message>
        <source>--force and --keep-both cannot be given together</source>
        <translation>--force и --keep-both нельзя указывать вместе</translation>
    </message>
    <message>
        <source>Usage: sonavel [--record FILE [options] | --list-devices | --list-takes | --toggle | --start | --stop | --pause | --resume | --mark | --status | --help]
Try &apos;sonavel --help&apos; for more.
</source>
        <translation>Использование: sonavel [--record ФАЙЛ [параметры] | --list-devices | --list-takes | --toggle | --start | --stop | --pause | --resume | --mark | --status | --help]
Подробнее: «sonavel --help».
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
        <translation>Использование: sonavel [ПАРАМЕТР]
Записывает звук с входа в файл MP3.

Без параметров открывает окно записи или выводит на передний план уже
открытое.

Без дисплея:
  --list-devices      показать все устройства записи, под каждым его входы
                      с отступом в два пробела
  --list-takes        показать сделанные записи, новые первыми, по одной
                      в строке: начало, длительность, размер, файл,
                      устройство и вход, состояние (через табуляцию)
  --record ФАЙЛ       сделать одну запись в ФАЙЛ; следующие параметры задают,
                      как она делается, а то, что не указано, берётся из
                      сохранённых настроек окна:
    --device ИМЯ      устройство записи
    --line ИМЯ        вход этого устройства
    --bitrate КБИТ/С  %1
    --sample-rate ГЦ  %2
    --volume ПРОЦЕНТ  громкость входа, от 0 до 100
    --duration СЕКУНДЫ  остановить через это время; иначе запись завершают
                      Ctrl-C, SIGTERM или SIGHUP, всегда с целым файлом
    --force           заменить ФАЙЛ, если он существует
</translation>
    </message>
    <message>
        <source>    --keep-both       if FILE exists, keep it and record to the next free
                      name beside it (&quot;talk 2.mp3&quot;, &quot;talk 3.mp3&quot;, ...)
FILE may hold the date and time of the start: %Y (year), %m (month), %d
(day), %H (hour), %M (minute), %S (second), and %% for a %; so
&quot;lecture %Y-%m-%d.mp3&quot; names each day&apos;s take.
</source>
        <translation>    --keep-both       если ФАЙЛ существует, оставить его и записать под
                      следующим свободным именем рядом («talk 2.mp3»,
                      «talk 3.mp3», ...)
ФАЙЛ может содержать дату и время начала: %Y (год), %m (месяц), %d (день),
%H (час), %M (минута), %S (секунда) и %% для знака %; так
«лекция %Y-%m-%d.mp3» даёт имя записи каждого дня.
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
        <translation>Устройство или вход можно назвать началом имени, без учёта регистра, если
так начинается только одно имя.

Работающее окно, через сеансовую шину:
  --toggle            начать запись или остановить идущую
  --start             начать запись (если окно не запущено, открыть его)
  --stop              остановить запись; отвечает, когда её файл готов
  --pause             приостановить запись; до --resume ничего не пишется
  --resume            продолжить запись в тот же файл
  --mark              отметить текущее время записи; при остановке метки
                      становятся главами файла и файлом меток рядом с ним
  --status            вывести idle, recording, paused или stopping, файл,
                      длительность и размер (в простое — последней записи)
</translation>
    </message>
    <message>
        <source>  --takes             open the Takes window, to play, rename or trash a take
                      (with no dialog running, open one)
</source>
        <translation>  --takes             открыть окно «Записи», чтобы прослушать, переименовать
                      или удалить запись (если окно не запущено, открыть его)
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
  -h, --help          показать эту справку
  --version           показать версию

Код возврата: 0 при успехе (запись сохранена), 1 при сбое (причина выводится
в стандартный поток ошибок), 2 при отклонённых параметрах.
</translation>
    </message>
    <message>
        <source>the MP3 bit rate: %1</source>
        <translation>битрейт MP3: %1</translation>
    </message>
    <message>
        <source>the sample rate: %1</source>
        <translation>частота дискретизации: %1</translation>
    </message>
    <message>
        <source>    --echo-cancel on|off  take the speakers&apos; echo out of the microphone on
                      the call device (on unless the settings say off)
    --noise-reduction on|off  reduce the microphone&apos;s steady background
                      noise, on any device (off unless the settings say
                      on)
</source>
        <translation>    --echo-cancel on|off  убирать эхо динамиков из микрофона на устройстве
                      для звонков (включено, если в настройках не выключено)
    --noise-reduction on|off  снижать постоянный фоновый шум микрофона на
                      любом устройстве (выключено, если в настройках не
                      включено)
</translation>
    </message>
</context>
<context>
    <name>commandLineChoices</name>
    <message>
        <source>There are no devices.</source>
        <translation>Устройств нет.</translation>
    </message>
    <message>
        <source>The devices are:</source>
        <translation>Устройства:</translation>
    </message>
    <message>
        <source>There are no lines of %1.</source>
        <translation>У %1 нет входов.</translation>
    </message>
    <message>
        <source>The lines of %1 are:</source>
        <translation>Входы %1:</translation>
    </message>
    <message>
        <source>Give --bitrate and --sample-rate.</source>
        <translation>Укажите --bitrate и --sample-rate.</translation>
    </message>
    <message>
        <source>No device is chosen: give --device NAME.</source>
        <translation>Устройство не выбрано: укажите --device ИМЯ.</translation>
    </message>
    <message>
        <source>Device &quot;%1&quot; could be any of:</source>
        <translation>Устройство «%1» может быть любым из:</translation>
    </message>
    <message>
        <source>No line is chosen: give --line NAME.</source>
        <translation>Вход не выбран: укажите --line ИМЯ.</translation>
    </message>
    <message>
        <source>Line &quot;%1&quot; could be any of:</source>
        <translation>Вход «%1» может быть любым из:</translation>
    </message>
    <message>
        <source>%1 already exists; give --force to replace it.</source>
        <translation>%1 уже существует; укажите --force, чтобы заменить его.</translation>
    </message>
</context>
<context>
    <name>commandLineTake</name>
    <message>
        <source>input silent</source>
        <translation>на входе тишина</translation>
    </message>
    <message>
        <source>input %1 dB</source>
        <translation>вход %1 дБ</translation>
    </message>
    <message>
        <source>Recording to %1</source>
        <translation>Запись в %1</translation>
    </message>
</context>
<context>
    <name>deviceLineLists</name>
    <message>
        <source>%1 was removed</source>
        <translation>Устройство %1 отключено</translation>
    </message>
</context>
<context>
    <name>dialogBoxes</name>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Заменить</translation>
    </message>
    <message>
        <source>&amp;Keep both</source>
        <translation>&amp;Оставить оба</translation>
    </message>
</context>
<context>
    <name>dialogControls</name>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation>Начать запись</translation>
    </message>
    <message>
        <source>&amp;Device:</source>
        <translation>&amp;Устройство:</translation>
    </message>
    <message>
        <source>L&amp;ine:</source>
        <translation>&amp;Вход:</translation>
    </message>
    <message>
        <source>&amp;Bit Rate:</source>
        <translation>&amp;Битрейт:</translation>
    </message>
    <message>
        <source>&amp;Sample Rate:</source>
        <translation>&amp;Частота:</translation>
    </message>
    <message>
        <source>&amp;Volume:</source>
        <translation>&amp;Громкость:</translation>
    </message>
    <message>
        <source>Save mp3 &amp;to:</source>
        <translation>&amp;Файл MP3:</translation>
    </message>
    <message>
        <source>kbps</source>
        <translation>кб/с</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Гц</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Пауза</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Обзор…</translation>
    </message>
    <message>
        <source>Browse for the file</source>
        <translation>Выбрать файл</translation>
    </message>
    <message>
        <source>P&amp;lay</source>
        <translation>&amp;Слушать</translation>
    </message>
    <message>
        <source>Show in &amp;folder</source>
        <translation>&amp;Открыть папку</translation>
    </message>
    <message>
        <source>Ta&amp;kes…</source>
        <translation>&amp;Записи…</translation>
    </message>
    <message>
        <source>&amp;Mark</source>
        <translation>&amp;Метка</translation>
    </message>
    <message>
        <source>&amp;Cancel the speakers&apos; echo on calls</source>
        <translation>&amp;Подавлять эхо динамиков при звонках</translation>
    </message>
    <message>
        <source>Take</source>
        <translation>Запись</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>&amp;Resume</source>
        <translation>&amp;Дальше</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Остановка...</translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation>Остановить запись</translation>
    </message>
    <message>
        <source>&amp;Reduce background noise</source>
        <translation>&amp;Снижать фоновый шум</translation>
    </message>
</context>
<context>
    <name>dialogTake</name>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 уже существует. Заменить?</translation>
    </message>
    <message>
        <source>Choose a device.</source>
        <translation>Выберите устройство.</translation>
    </message>
    <message>
        <source>%1: choose a device.</source>
        <translation>%1: выберите устройство.</translation>
    </message>
    <message>
        <source>Choose a line for %1.</source>
        <translation>Выберите вход для %1.</translation>
    </message>
    <message>
        <source>Choose a bit rate.</source>
        <translation>Выберите битрейт.</translation>
    </message>
    <message>
        <source>Choose a sample rate.</source>
        <translation>Выберите частоту дискретизации.</translation>
    </message>
    <message>
        <source>The take up to then is in %1.</source>
        <translation>Запись до этого момента сохранена в %1.</translation>
    </message>
    <message>
        <source>The sound server stopped.</source>
        <translation>Звуковой сервер остановлен.</translation>
    </message>
</context>
<context>
    <name>engineFault</name>
    <message>
        <source>Device not found.</source>
        <translation>Устройство не найдено.</translation>
    </message>
    <message>
        <source>Can&apos;t open WaveIN Device.</source>
        <translation>Не удалось открыть устройство записи.</translation>
    </message>
    <message>
        <source>Can&apos;t create WAVE recording thread.</source>
        <translation>Не удалось создать поток записи.</translation>
    </message>
    <message>
        <source>Can&apos;t allocate memory for WAVE buffer.</source>
        <translation>Не удалось выделить память для буфера записи.</translation>
    </message>
    <message>
        <source>Error preparing WAVEHDR 1.</source>
        <translation>Ошибка подготовки буфера 1.</translation>
    </message>
    <message>
        <source>Error preparing WAVEHDR 2.</source>
        <translation>Ошибка подготовки буфера 2.</translation>
    </message>
    <message>
        <source>Error queueing WAVEHDR 1.</source>
        <translation>Ошибка постановки буфера 1 в очередь.</translation>
    </message>
    <message>
        <source>Error queueing WAVEHDR 2.</source>
        <translation>Ошибка постановки буфера 2 в очередь.</translation>
    </message>
    <message>
        <source>Error starting record.</source>
        <translation>Ошибка начала записи.</translation>
    </message>
    <message>
        <source>Can&apos;t open Mixer Device.</source>
        <translation>Не удалось открыть микшер устройства.</translation>
    </message>
    <message>
        <source>Mixer&apos;s line not found.</source>
        <translation>Вход микшера не найден.</translation>
    </message>
    <message>
        <source>Error loading lame_enc.DLL</source>
        <translation>Ошибка загрузки lame_enc.DLL</translation>
    </message>
    <message>
        <source>Unable to get LAME interfaces</source>
        <translation>Не удалось получить интерфейсы LAME</translation>
    </message>
    <message>
        <source>ERRORR in beInitStream.</source>
        <translation>ОШИБКА в beInitStream.</translation>
    </message>
    <message>
        <source>Can&apos;t create MP3 file.</source>
        <translation>Не удалось создать файл MP3.</translation>
    </message>
    <message>
        <source>The file is being recorded by another take.</source>
        <translation>В этот файл уже пишет другая запись.</translation>
    </message>
    <message>
        <source>Recording stopped: </source>
        <translation>Запись остановлена: </translation>
    </message>
    <message>
        <source>Recording stopped: the MP3 encoder failed.</source>
        <translation>Запись остановлена: сбой кодировщика MP3.</translation>
    </message>
    <message>
        <source>Recording stopped: the disk is full</source>
        <translation>Запись остановлена: диск заполнен</translation>
    </message>
    <message>
        <source>The device stopped delivering sound.</source>
        <translation>Устройство перестало передавать звук.</translation>
    </message>
    <message>
        <source>Recording stopped: the file has reached the size limit</source>
        <translation>Запись остановлена: файл достиг предельного размера</translation>
    </message>
    <message>
        <source>Not enough memory.</source>
        <translation>Недостаточно памяти.</translation>
    </message>
    <message>
        <source>Too many open files.</source>
        <translation>Слишком много открытых файлов.</translation>
    </message>
</context>
<context>
    <name>engineText</name>
    <message>
        <source>%1 is no longer there.</source>
        <translation>%1 больше нет.</translation>
    </message>
    <message>
        <source>%1 could not be opened: it may have gone or be busy.</source>
        <translation>Не удалось открыть %1: возможно, устройство отключено или занято.</translation>
    </message>
    <message>
        <source>The settings of %1 could not be reached.</source>
        <translation>Настройки %1 недоступны.</translation>
    </message>
    <message>
        <source>%1 has no line %2 any more.</source>
        <translation>У %1 больше нет входа %2.</translation>
    </message>
    <message>
        <source>The MP3 encoder (liblame_enc.so) was not found beside the program or in the system&apos;s library folders.</source>
        <translation>Кодировщик MP3 (liblame_enc.so) не найден ни рядом с программой, ни в системных папках библиотек.</translation>
    </message>
    <message>
        <source>The MP3 encoder found (liblame_enc.so) lacks what is asked of it.</source>
        <translation>В найденном кодировщике MP3 (liblame_enc.so) нет того, что от него требуется.</translation>
    </message>
    <message>
        <source>No sound server is running</source>
        <translation>Звуковой сервер не запущен</translation>
    </message>
</context>
<context>
    <name>inputMonitor</name>
    <message>
        <source>Microphone</source>
        <translation>Микрофон</translation>
    </message>
    <message>
        <source>speakers</source>
        <translation>динамики</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Левый</translation>
    </message>
    <message>
        <source>right</source>
        <translation>правый</translation>
    </message>
</context>
<context>
    <name>remoteClient</name>
    <message>
        <source>Sonavel is not running.</source>
        <translation>Sonavel не запущен.</translation>
    </message>
    <message>
        <source>Sonavel did not answer.</source>
        <translation>Sonavel не ответил.</translation>
    </message>
</context>
<context>
    <name>remoteControl</name>
    <message>
        <source>The take did not start; the Sonavel window says why.</source>
        <translation>Запись не началась; причина указана в окне Sonavel.</translation>
    </message>
    <message>
        <source>The take waits for an answer in the Sonavel window.</source>
        <translation>Запись ждёт ответа в окне Sonavel.</translation>
    </message>
    <message>
        <source>No take is running.</source>
        <translation>Запись не идёт.</translation>
    </message>
    <message>
        <source>Sonavel is busy: a take is stopping or its window waits for an answer.</source>
        <translation>Sonavel занят: запись останавливается или его окно ждёт ответа.</translation>
    </message>
</context>
<context>
    <name>settingsTable</name>
    <message>
        <source>%1: cannot be read</source>
        <translation>%1: не удаётся прочитать</translation>
    </message>
    <message>
        <source>%1 has no %2.</source>
        <translation>В %1 нет %2.</translation>
    </message>
</context>
<context>
    <name>sleepInhibitor</name>
    <message>
        <source>Recording to %1</source>
        <translation>Запись в %1</translation>
    </message>
</context>
<context>
    <name>sonavelCommand</name>
    <message>
        <source>There is no display to open the Takes window on.
</source>
        <translation>Нет дисплея, на котором можно открыть окно «Записи».
</translation>
    </message>
    <message>
        <source>The list of takes cannot be read: %1
</source>
        <translation>Не удаётся прочитать список записей: %1
</translation>
    </message>
</context>
<context>
    <name>statusStrip</name>
    <message>
        <source>Saved to %1</source>
        <translation>Сохранено в %1</translation>
    </message>
</context>
<context>
    <name>storedInput</name>
    <message>
        <source>%1 is not connected</source>
        <translation>Устройство %1 не подключено</translation>
    </message>
</context>
<context>
    <name>takeHealth</name>
    <message>
        <source>recording</source>
        <translation>идёт запись</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>отсутствует</translation>
    </message>
    <message>
        <source>1 gap</source>
        <translation>1 пропуск</translation>
    </message>
    <message>
        <source>%1 gaps</source>
        <translation>пропусков: %1</translation>
    </message>
    <message>
        <source>clipped %1 s</source>
        <translation>перегрузка %1 с</translation>
    </message>
    <message>
        <source>1 mark</source>
        <translation>1 метка</translation>
    </message>
    <message>
        <source>%1 marks</source>
        <translation>меток: %1</translation>
    </message>
</context>
<context>
    <name>takeIndex</name>
    <message>
        <source>Cannot make the folder %1.</source>
        <translation>Не удаётся создать папку %1.</translation>
    </message>
    <message>
        <source>Another program holds the list of takes.</source>
        <translation>Список записей занят другой программой.</translation>
    </message>
</context>
<context>
    <name>takeRequestBuilder</name>
    <message>
        <source>Options still blank!</source>
        <translation>Не все параметры выбраны!</translation>
    </message>
    <message>
        <source>Volume must be a whole number from 0 to 100.</source>
        <translation>Громкость должна быть целым числом от 0 до 100.</translation>
    </message>
</context>
<context>
    <name>takeText</name>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 ч %2 мин</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1 мин %2 с</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 с</translation>
    </message>
    <message>
        <source>%1.%2 s</source>
        <translation>%1,%2 с</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 мин</translation>
    </message>
    <message>
        <source>1 mark</source>
        <translation>1 метка</translation>
    </message>
    <message>
        <source>%1 marks</source>
        <translation>меток: %1</translation>
    </message>
    <message>
        <source>1 gap (%1)</source>
        <translation>1 пропуск (%1)</translation>
    </message>
    <message>
        <source>%1 gaps (%2)</source>
        <translation>пропусков: %1 (%2)</translation>
    </message>
    <message>
        <source>clipped %1</source>
        <translation>перегрузка %1</translation>
    </message>
    <message>
        <source>echo cancelled</source>
        <translation>эхо подавлено</translation>
    </message>
    <message>
        <source>%1 kbps</source>
        <translation>%1 кбит/с</translation>
    </message>
    <message>
        <source>paused</source>
        <translation>пауза</translation>
    </message>
    <message>
        <source>%1 left on disk</source>
        <translation>на диске свободно %1</translation>
    </message>
    <message>
        <source>Input lost at %1: waiting for %2 to come back</source>
        <translation>Вход потерян в %1: ожидание возвращения %2</translation>
    </message>
    <message>
        <source>Input back after %1; the gap lies in the pause, which the file leaves out</source>
        <translation>Вход вернулся через %1; пропуск пришёлся на паузу, которая в файл не входит</translation>
    </message>
    <message>
        <source>Input back after %1; the gap is kept as silence where the take was not paused</source>
        <translation>Вход вернулся через %1; пропуск сохранён как тишина там, где запись не была на паузе</translation>
    </message>
    <message>
        <source>Input back after %1; the gap is kept as silence</source>
        <translation>Вход вернулся через %1; пропуск сохранён как тишина</translation>
    </message>
    <message>
        <source>The disk is nearly full: %1 left</source>
        <translation>Диск почти заполнен: осталось %1</translation>
    </message>
    <message>
        <source>records at %1 kbps</source>
        <translation>пишется %1 кб/с</translation>
    </message>
    <message>
        <source>%1.%2 s of sound were lost: the file could not be written fast enough</source>
        <translation>Потеряно звука: %1,%2 с — файл не успевал записываться</translation>
    </message>
    <message>
        <source>The file was removed during the take: it was written again with everything recorded</source>
        <translation>Файл был удалён во время записи: он создан заново со всем, что было записано</translation>
    </message>
    <message>
        <source>No sound from %1: check the input and the volume</source>
        <translation>Нет звука от %1: проверьте вход и громкость</translation>
    </message>
    <message>
        <source>The input is clipping: lower the volume</source>
        <translation>Перегрузка входа: уменьшите громкость</translation>
    </message>
    <message>
        <source>No sound from the microphone: check the input and the volume</source>
        <translation>Нет звука от микрофона: проверьте вход и громкость</translation>
    </message>
    <message>
        <source>No sound from the speakers</source>
        <translation>Нет звука от динамиков</translation>
    </message>
    <message>
        <source>The microphone is clipping: lower the volume</source>
        <translation>Перегрузка микрофона: уменьшите громкость</translation>
    </message>
    <message>
        <source>The speakers are clipping: lower what they play</source>
        <translation>Перегрузка динамиков: уменьшите громкость воспроизведения</translation>
    </message>
    <message>
        <source>noise reduced</source>
        <translation>шум снижен</translation>
    </message>
    <message>
        <source>No sound from %1</source>
        <translation>Нет звука от %1</translation>
    </message>
    <message>
        <source>%1 is clipping: lower what it plays</source>
        <translation>Перегрузка: %1 — уменьшите громкость воспроизведения</translation>
    </message>
</context>
<context>
    <name>takesWindow</name>
    <message>
        <source>Takes</source>
        <translation>Записи</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Recorded</source>
        <translation>Записано</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Длительность</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>Health</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Воспроизвести</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Позиция</translation>
    </message>
    <message>
        <source>Show in &amp;folder</source>
        <translation>Открыть &amp;папку</translation>
    </message>
    <message>
        <source>&amp;Rename…</source>
        <translation>Переи&amp;меновать…</translation>
    </message>
    <message>
        <source>Move to &amp;trash</source>
        <translation>В &amp;корзину</translation>
    </message>
    <message>
        <source>&amp;Drop from list</source>
        <translation>У&amp;брать из списка</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Mark %1</source>
        <translation>Метка %1</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>П&amp;ауза</translation>
    </message>
    <message>
        <source>The take cannot be played.</source>
        <translation>Не удаётся воспроизвести запись.</translation>
    </message>
    <message>
        <source>Playback stopped.</source>
        <translation>Воспроизведение остановлено.</translation>
    </message>
    <message>
        <source>A name cannot hold a &quot;/&quot;.</source>
        <translation>Имя не может содержать «/».</translation>
    </message>
    <message>
        <source>A file named &quot;%1&quot; is already there.</source>
        <translation>Файл «%1» там уже есть.</translation>
    </message>
    <message>
        <source>The take cannot be renamed.</source>
        <translation>Не удаётся переименовать запись.</translation>
    </message>
    <message>
        <source>The list of takes cannot be written.</source>
        <translation>Не удаётся записать список записей.</translation>
    </message>
    <message>
        <source>The take cannot be moved to the trash.</source>
        <translation>Не удаётся переместить запись в корзину.</translation>
    </message>
    <message>
        <source>Rename take</source>
        <translation>Переименовать запись</translation>
    </message>
    <message>
        <source>New name:</source>
        <translation>Новое имя:</translation>
    </message>
</context>
</TS>
