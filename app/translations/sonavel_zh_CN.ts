<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About Sonavel</source>
        <translation>关于 Sonavel</translation>
    </message>
</context>
<context>
    <name>CLevelMeterCtrl</name>
    <message>
        <source>below %1 dBFS</source>
        <translation>低于 %1 dBFS</translation>
    </message>
    <message>
        <source>%1 dBFS</source>
        <translation>%1 dBFS</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Input level</source>
        <translation>输入电平</translation>
    </message>
    <message>
        <source>No input level</source>
        <translation>无输入电平</translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation>电平 %1</translation>
    </message>
    <message>
        <source>, clipping</source>
        <translation>，削波</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>电平</translation>
    </message>
</context>
<context>
    <name>CSonavelDlg</name>
    <message>
        <source>&amp;About Sonavel...</source>
        <translation>关于 Sonavel(&amp;A)...</translation>
    </message>
    <message>
        <source>Error! Cannot find settings.</source>
        <translation>错误！找不到设置。</translation>
    </message>
    <message>
        <source>Save the take as</source>
        <translation>录音另存为</translation>
    </message>
    <message>
        <source>MP3 files (*.mp3);;All files (*)</source>
        <translation>MP3 文件 (*.mp3);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Stop recording and quit?</source>
        <translation>停止录音并退出？</translation>
    </message>
</context>
<context>
    <name>commandLine</name>
    <message>
        <source>unknown option %1</source>
        <translation>未知选项 %1</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>多余的参数 %1</translation>
    </message>
    <message>
        <source>%1 and %2 cannot be given together</source>
        <translation>%1 和 %2 不能同时使用</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 不接受值</translation>
    </message>
    <message>
        <source>--bitrate must be one of %1</source>
        <translation>--bitrate 必须是以下值之一：%1</translation>
    </message>
    <message>
        <source>--sample-rate must be one of %1</source>
        <translation>--sample-rate 必须是以下值之一：%1</translation>
    </message>
    <message>
        <source>%1 must be on or off</source>
        <translation>%1 必须为 on 或 off</translation>
    </message>
    <message>
        <source>--volume must be a whole number from 0 to 100</source>
        <translation>--volume 必须是 0 到 100 之间的整数</translation>
    </message>
    <message>
        <source>--duration must be a number of seconds above 0</source>
        <translation>--duration 必须是大于 0 的秒数</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 需要一个值</translation>
    </message>
    <message>
        <source>%1 given twice</source>
        <translation>%1 重复指定</translation>
    </message>
    <message>
        <source>%1 belongs to --record</source>
        <translation>%1 只能与 --record 一起使用</translation>
    </message>
    <message>
        <source>--force and --keep-both cannot be given together</source>
        <translation>--force 和 --keep-both 不能同时使用</translation>
    </message>
    <message>
        <source>Usage: sonavel [--record FILE [options] | --list-devices | --list-takes | --toggle | --start | --stop | --pause | --resume | --mark | --status | --help]
Try &apos;sonavel --help&apos; for more.
</source>
        <translation>用法：sonavel [--record 文件 [选项] | --list-devices | --list-takes | --toggle | --start | --stop | --pause | --resume | --mark | --status | --help]
运行“sonavel --help”了解更多。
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
        <translation>用法：sonavel [选项]
将输入的声音录制为 MP3 文件。

不带选项时，打开录音对话框；若已打开，则将其置于前台。

无需显示器：
  --list-devices      列出所有录音设备，每个设备下列出其输入，
                      缩进两个空格
  --list-takes        列出已录制的录音，最新的在前，每行一条：开始时间、
                      时长、大小、文件、设备和输入、状况（以制表符分隔）
  --record 文件       录制一段录音到“文件”；以下选项决定录制方式，
                      未指定的项取自对话框保存的设置：
    --device 名称     录音设备
    --line 名称       该设备的输入
    --bitrate KBPS    %1
    --sample-rate HZ  %2
    --volume 百分比   输入音量，0 到 100
    --duration 秒数   录制这么久后停止；否则由 Ctrl-C、SIGTERM 或 SIGHUP
                      结束录音，文件始终完整
    --force           若“文件”已存在则替换它
</translation>
    </message>
    <message>
        <source>    --keep-both       if FILE exists, keep it and record to the next free
                      name beside it (&quot;talk 2.mp3&quot;, &quot;talk 3.mp3&quot;, ...)
FILE may hold the date and time of the start: %Y (year), %m (month), %d
(day), %H (hour), %M (minute), %S (second), and %% for a %; so
&quot;lecture %Y-%m-%d.mp3&quot; names each day&apos;s take.
</source>
        <translation>    --keep-both       若“文件”已存在，保留它并录制到旁边下一个可用的
                      名称（“talk 2.mp3”、“talk 3.mp3”……）
“文件”中可包含开始的日期和时间：%Y（年）、%m（月）、%d（日）、
%H（时）、%M（分）、%S（秒），%% 表示一个 %；例如
“讲座 %Y-%m-%d.mp3”为每天的录音命名。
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
        <translation>设备或输入可以用名称的开头指定，不区分大小写，只要只有一个名称
以此开头。

通过会话总线控制运行中的对话框：
  --toggle            开始录音，或停止正在进行的录音
  --start             开始录音（若对话框未运行，则打开一个）
  --stop              停止录音；文件完整后才返回
  --pause             暂停录音；在 --resume 之前不录制任何内容
  --resume            继续录制到同一个文件
  --mark              在录音的当前时间做标记；停止时这些标记成为
                      文件的章节，并在旁边生成一个标签文件
  --status            输出 idle、recording、paused 或 stopping，以及文件、
                      时长和大小（空闲时为上一段录音的）
</translation>
    </message>
    <message>
        <source>  --takes             open the Takes window, to play, rename or trash a take
                      (with no dialog running, open one)
</source>
        <translation>  --takes             打开“录音”窗口，以播放、重命名或删除录音
                      （若对话框未运行，则打开一个）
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
  -h, --help          显示此帮助
  --version           显示版本

退出状态：0 表示完成（录音已保存），1 表示失败（原因见标准错误输出），
2 表示选项被拒绝。
</translation>
    </message>
    <message>
        <source>the MP3 bit rate: %1</source>
        <translation>MP3 比特率：%1</translation>
    </message>
    <message>
        <source>the sample rate: %1</source>
        <translation>采样率：%1</translation>
    </message>
    <message>
        <source>    --echo-cancel on|off  take the speakers&apos; echo out of the microphone on
                      the call device (on unless the settings say off)
    --noise-reduction on|off  reduce the microphone&apos;s steady background
                      noise, on any device (off unless the settings say
                      on)
</source>
        <translation>    --echo-cancel on|off  在通话设备上消除麦克风中扬声器的回声
                      （除非设置中为关闭，否则开启）
    --noise-reduction on|off  在任何设备上降低麦克风的持续背景噪音
                      （除非设置中为开启，否则关闭）
</translation>
    </message>
</context>
<context>
    <name>commandLineChoices</name>
    <message>
        <source>There are no devices.</source>
        <translation>没有设备。</translation>
    </message>
    <message>
        <source>The devices are:</source>
        <translation>设备有：</translation>
    </message>
    <message>
        <source>There are no lines of %1.</source>
        <translation>%1 没有输入。</translation>
    </message>
    <message>
        <source>The lines of %1 are:</source>
        <translation>%1 的输入有：</translation>
    </message>
    <message>
        <source>Give --bitrate and --sample-rate.</source>
        <translation>请指定 --bitrate 和 --sample-rate。</translation>
    </message>
    <message>
        <source>No device is chosen: give --device NAME.</source>
        <translation>未选择设备：请使用 --device 名称。</translation>
    </message>
    <message>
        <source>Device &quot;%1&quot; could be any of:</source>
        <translation>设备“%1”可能是以下任一个：</translation>
    </message>
    <message>
        <source>No line is chosen: give --line NAME.</source>
        <translation>未选择输入：请使用 --line 名称。</translation>
    </message>
    <message>
        <source>Line &quot;%1&quot; could be any of:</source>
        <translation>输入“%1”可能是以下任一个：</translation>
    </message>
    <message>
        <source>%1 already exists; give --force to replace it.</source>
        <translation>%1 已存在；使用 --force 以替换它。</translation>
    </message>
</context>
<context>
    <name>commandLineTake</name>
    <message>
        <source>input silent</source>
        <translation>输入无声</translation>
    </message>
    <message>
        <source>input %1 dB</source>
        <translation>输入 %1 dB</translation>
    </message>
    <message>
        <source>Recording to %1</source>
        <translation>正在录音到 %1</translation>
    </message>
</context>
<context>
    <name>deviceLineLists</name>
    <message>
        <source>%1 was removed</source>
        <translation>%1 已被移除</translation>
    </message>
</context>
<context>
    <name>dialogBoxes</name>
    <message>
        <source>&amp;Replace</source>
        <translation>替换(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Keep both</source>
        <translation>保留两者(&amp;K)</translation>
    </message>
</context>
<context>
    <name>dialogControls</name>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation>开始录音</translation>
    </message>
    <message>
        <source>&amp;Device:</source>
        <translation>设备(&amp;D):</translation>
    </message>
    <message>
        <source>L&amp;ine:</source>
        <translation>输入(&amp;I):</translation>
    </message>
    <message>
        <source>&amp;Bit Rate:</source>
        <translation>比特率(&amp;B):</translation>
    </message>
    <message>
        <source>&amp;Sample Rate:</source>
        <translation>采样率(&amp;S):</translation>
    </message>
    <message>
        <source>&amp;Volume:</source>
        <translation>音量(&amp;V):</translation>
    </message>
    <message>
        <source>Save mp3 &amp;to:</source>
        <translation>保存到(&amp;T):</translation>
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
        <translation>暂停(&amp;P)</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>浏览…</translation>
    </message>
    <message>
        <source>Browse for the file</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>P&amp;lay</source>
        <translation>播放(&amp;L)</translation>
    </message>
    <message>
        <source>Show in &amp;folder</source>
        <translation>打开文件夹(&amp;F)</translation>
    </message>
    <message>
        <source>Ta&amp;kes…</source>
        <translation>录音(&amp;K)…</translation>
    </message>
    <message>
        <source>&amp;Mark</source>
        <translation>标记(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Cancel the speakers&apos; echo on calls</source>
        <translation>通话时消除扬声器回声(&amp;C)</translation>
    </message>
    <message>
        <source>Take</source>
        <translation>录音</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>&amp;Resume</source>
        <translation>继续(&amp;R)</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>正在停止...</translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation>停止录音</translation>
    </message>
    <message>
        <source>&amp;Reduce background noise</source>
        <translation>降低背景噪音(&amp;R)</translation>
    </message>
</context>
<context>
    <name>dialogTake</name>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 已存在。要替换吗？</translation>
    </message>
    <message>
        <source>Choose a device.</source>
        <translation>请选择设备。</translation>
    </message>
    <message>
        <source>%1: choose a device.</source>
        <translation>%1：请选择设备。</translation>
    </message>
    <message>
        <source>Choose a line for %1.</source>
        <translation>请为 %1 选择输入。</translation>
    </message>
    <message>
        <source>Choose a bit rate.</source>
        <translation>请选择比特率。</translation>
    </message>
    <message>
        <source>Choose a sample rate.</source>
        <translation>请选择采样率。</translation>
    </message>
    <message>
        <source>The take up to then is in %1.</source>
        <translation>到此为止的录音已保存在 %1。</translation>
    </message>
    <message>
        <source>The sound server stopped.</source>
        <translation>声音服务器已停止。</translation>
    </message>
</context>
<context>
    <name>engineFault</name>
    <message>
        <source>Device not found.</source>
        <translation>找不到设备。</translation>
    </message>
    <message>
        <source>Can&apos;t open WaveIN Device.</source>
        <translation>无法打开录音设备。</translation>
    </message>
    <message>
        <source>Can&apos;t create WAVE recording thread.</source>
        <translation>无法创建录音线程。</translation>
    </message>
    <message>
        <source>Can&apos;t allocate memory for WAVE buffer.</source>
        <translation>无法为录音缓冲区分配内存。</translation>
    </message>
    <message>
        <source>Error preparing WAVEHDR 1.</source>
        <translation>准备缓冲区 1 时出错。</translation>
    </message>
    <message>
        <source>Error preparing WAVEHDR 2.</source>
        <translation>准备缓冲区 2 时出错。</translation>
    </message>
    <message>
        <source>Error queueing WAVEHDR 1.</source>
        <translation>缓冲区 1 排队时出错。</translation>
    </message>
    <message>
        <source>Error queueing WAVEHDR 2.</source>
        <translation>缓冲区 2 排队时出错。</translation>
    </message>
    <message>
        <source>Error starting record.</source>
        <translation>开始录音时出错。</translation>
    </message>
    <message>
        <source>Can&apos;t open Mixer Device.</source>
        <translation>无法打开设备的混音器。</translation>
    </message>
    <message>
        <source>Mixer&apos;s line not found.</source>
        <translation>找不到混音器的输入。</translation>
    </message>
    <message>
        <source>Error loading lame_enc.DLL</source>
        <translation>加载 lame_enc.DLL 时出错</translation>
    </message>
    <message>
        <source>Unable to get LAME interfaces</source>
        <translation>无法获取 LAME 接口</translation>
    </message>
    <message>
        <source>ERRORR in beInitStream.</source>
        <translation>beInitStream 出错。</translation>
    </message>
    <message>
        <source>Can&apos;t create MP3 file.</source>
        <translation>无法创建 MP3 文件。</translation>
    </message>
    <message>
        <source>The file is being recorded by another take.</source>
        <translation>另一段录音正在写入此文件。</translation>
    </message>
    <message>
        <source>Recording stopped: </source>
        <translation>录音已停止：</translation>
    </message>
    <message>
        <source>Recording stopped: the MP3 encoder failed.</source>
        <translation>录音已停止：MP3 编码器出错。</translation>
    </message>
    <message>
        <source>Recording stopped: the disk is full</source>
        <translation>录音已停止：磁盘已满</translation>
    </message>
    <message>
        <source>The device stopped delivering sound.</source>
        <translation>设备不再传送声音。</translation>
    </message>
    <message>
        <source>Recording stopped: the file has reached the size limit</source>
        <translation>录音已停止：文件已达到大小上限</translation>
    </message>
    <message>
        <source>Not enough memory.</source>
        <translation>内存不足。</translation>
    </message>
    <message>
        <source>Too many open files.</source>
        <translation>打开的文件过多。</translation>
    </message>
</context>
<context>
    <name>engineText</name>
    <message>
        <source>%1 is no longer there.</source>
        <translation>%1 已不存在。</translation>
    </message>
    <message>
        <source>%1 could not be opened: it may have gone or be busy.</source>
        <translation>无法打开 %1：它可能已断开或正忙。</translation>
    </message>
    <message>
        <source>The settings of %1 could not be reached.</source>
        <translation>无法访问 %1 的设置。</translation>
    </message>
    <message>
        <source>%1 has no line %2 any more.</source>
        <translation>%1 已没有输入 %2。</translation>
    </message>
    <message>
        <source>The MP3 encoder (liblame_enc.so) was not found beside the program or in the system&apos;s library folders.</source>
        <translation>在程序旁边或系统的库文件夹中找不到 MP3 编码器 (liblame_enc.so)。</translation>
    </message>
    <message>
        <source>The MP3 encoder found (liblame_enc.so) lacks what is asked of it.</source>
        <translation>找到的 MP3 编码器 (liblame_enc.so) 缺少所需的功能。</translation>
    </message>
    <message>
        <source>No sound server is running</source>
        <translation>没有正在运行的声音服务器</translation>
    </message>
</context>
<context>
    <name>inputMonitor</name>
    <message>
        <source>Microphone</source>
        <translation>麦克风</translation>
    </message>
    <message>
        <source>speakers</source>
        <translation>扬声器</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>right</source>
        <translation>右</translation>
    </message>
</context>
<context>
    <name>remoteClient</name>
    <message>
        <source>Sonavel is not running.</source>
        <translation>Sonavel 未在运行。</translation>
    </message>
    <message>
        <source>Sonavel did not answer.</source>
        <translation>Sonavel 没有响应。</translation>
    </message>
</context>
<context>
    <name>remoteControl</name>
    <message>
        <source>The take did not start; the Sonavel window says why.</source>
        <translation>录音未开始；原因见 Sonavel 窗口。</translation>
    </message>
    <message>
        <source>The take waits for an answer in the Sonavel window.</source>
        <translation>录音正在 Sonavel 窗口中等待回应。</translation>
    </message>
    <message>
        <source>No take is running.</source>
        <translation>没有正在进行的录音。</translation>
    </message>
    <message>
        <source>Sonavel is busy: a take is stopping or its window waits for an answer.</source>
        <translation>Sonavel 正忙：录音正在停止，或其窗口正在等待回应。</translation>
    </message>
</context>
<context>
    <name>settingsTable</name>
    <message>
        <source>%1: cannot be read</source>
        <translation>%1：无法读取</translation>
    </message>
    <message>
        <source>%1 has no %2.</source>
        <translation>%1 缺少 %2。</translation>
    </message>
</context>
<context>
    <name>sleepInhibitor</name>
    <message>
        <source>Recording to %1</source>
        <translation>正在录音到 %1</translation>
    </message>
</context>
<context>
    <name>sonavelCommand</name>
    <message>
        <source>There is no display to open the Takes window on.
</source>
        <translation>没有可以打开“录音”窗口的显示器。
</translation>
    </message>
    <message>
        <source>The list of takes cannot be read: %1
</source>
        <translation>无法读取录音列表：%1
</translation>
    </message>
</context>
<context>
    <name>statusStrip</name>
    <message>
        <source>Saved to %1</source>
        <translation>已保存到 %1</translation>
    </message>
</context>
<context>
    <name>storedInput</name>
    <message>
        <source>%1 is not connected</source>
        <translation>%1 未连接</translation>
    </message>
</context>
<context>
    <name>takeHealth</name>
    <message>
        <source>recording</source>
        <translation>正在录音</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>缺失</translation>
    </message>
    <message>
        <source>1 gap</source>
        <translation>1 处中断</translation>
    </message>
    <message>
        <source>%1 gaps</source>
        <translation>%1 处中断</translation>
    </message>
    <message>
        <source>clipped %1 s</source>
        <translation>削波 %1 秒</translation>
    </message>
    <message>
        <source>1 mark</source>
        <translation>1 个标记</translation>
    </message>
    <message>
        <source>%1 marks</source>
        <translation>%1 个标记</translation>
    </message>
</context>
<context>
    <name>takeIndex</name>
    <message>
        <source>Cannot make the folder %1.</source>
        <translation>无法创建文件夹 %1。</translation>
    </message>
    <message>
        <source>Another program holds the list of takes.</source>
        <translation>另一个程序占用着录音列表。</translation>
    </message>
</context>
<context>
    <name>takeRequestBuilder</name>
    <message>
        <source>Options still blank!</source>
        <translation>选项尚未选全！</translation>
    </message>
    <message>
        <source>Volume must be a whole number from 0 to 100.</source>
        <translation>音量必须是 0 到 100 之间的整数。</translation>
    </message>
</context>
<context>
    <name>takeText</name>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 小时 %2 分</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1 分 %2 秒</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>%1.%2 s</source>
        <translation>%1.%2 秒</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 分</translation>
    </message>
    <message>
        <source>1 mark</source>
        <translation>1 个标记</translation>
    </message>
    <message>
        <source>%1 marks</source>
        <translation>%1 个标记</translation>
    </message>
    <message>
        <source>1 gap (%1)</source>
        <translation>1 处中断（%1）</translation>
    </message>
    <message>
        <source>%1 gaps (%2)</source>
        <translation>%1 处中断（%2）</translation>
    </message>
    <message>
        <source>clipped %1</source>
        <translation>削波 %1</translation>
    </message>
    <message>
        <source>echo cancelled</source>
        <translation>已消除回声</translation>
    </message>
    <message>
        <source>%1 kbps</source>
        <translation>%1 kbps</translation>
    </message>
    <message>
        <source>paused</source>
        <translation>已暂停</translation>
    </message>
    <message>
        <source>%1 left on disk</source>
        <translation>磁盘剩余 %1</translation>
    </message>
    <message>
        <source>Input lost at %1: waiting for %2 to come back</source>
        <translation>输入于 %1 丢失：正在等待 %2 恢复</translation>
    </message>
    <message>
        <source>Input back after %1; the gap lies in the pause, which the file leaves out</source>
        <translation>输入在 %1 后恢复；中断发生在暂停期间，文件不包含这段</translation>
    </message>
    <message>
        <source>Input back after %1; the gap is kept as silence where the take was not paused</source>
        <translation>输入在 %1 后恢复；未暂停部分的中断以静音保留</translation>
    </message>
    <message>
        <source>Input back after %1; the gap is kept as silence</source>
        <translation>输入在 %1 后恢复；中断以静音保留</translation>
    </message>
    <message>
        <source>The disk is nearly full: %1 left</source>
        <translation>磁盘快满了：剩余 %1</translation>
    </message>
    <message>
        <source>records at %1 kbps</source>
        <translation>以 %1 kbps 录制</translation>
    </message>
    <message>
        <source>%1.%2 s of sound were lost: the file could not be written fast enough</source>
        <translation>丢失了 %1.%2 秒声音：文件写入速度不够快</translation>
    </message>
    <message>
        <source>The file was removed during the take: it was written again with everything recorded</source>
        <translation>录音期间文件被删除：已用全部录制内容重新写入</translation>
    </message>
    <message>
        <source>No sound from %1: check the input and the volume</source>
        <translation>%1 没有声音：请检查输入和音量</translation>
    </message>
    <message>
        <source>The input is clipping: lower the volume</source>
        <translation>输入削波：请调低音量</translation>
    </message>
    <message>
        <source>No sound from the microphone: check the input and the volume</source>
        <translation>麦克风没有声音：请检查输入和音量</translation>
    </message>
    <message>
        <source>No sound from the speakers</source>
        <translation>扬声器没有声音</translation>
    </message>
    <message>
        <source>The microphone is clipping: lower the volume</source>
        <translation>麦克风削波：请调低音量</translation>
    </message>
    <message>
        <source>The speakers are clipping: lower what they play</source>
        <translation>扬声器削波：请调低播放音量</translation>
    </message>
    <message>
        <source>noise reduced</source>
        <translation>已降噪</translation>
    </message>
    <message>
        <source>No sound from %1</source>
        <translation>%1 没有声音</translation>
    </message>
    <message>
        <source>%1 is clipping: lower what it plays</source>
        <translation>%1 削波：请调低播放音量</translation>
    </message>
</context>
<context>
    <name>takesWindow</name>
    <message>
        <source>Takes</source>
        <translation>录音</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Recorded</source>
        <translation>录制时间</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>时长</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>Health</source>
        <translation>状况</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>播放(&amp;P)</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Show in &amp;folder</source>
        <translation>打开文件夹(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Rename…</source>
        <translation>重命名(&amp;R)…</translation>
    </message>
    <message>
        <source>Move to &amp;trash</source>
        <translation>移到回收站(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Drop from list</source>
        <translation>从列表中移除(&amp;D)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Mark %1</source>
        <translation>标记 %1</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>暂停(&amp;P)</translation>
    </message>
    <message>
        <source>The take cannot be played.</source>
        <translation>无法播放该录音。</translation>
    </message>
    <message>
        <source>Playback stopped.</source>
        <translation>播放已停止。</translation>
    </message>
    <message>
        <source>A name cannot hold a &quot;/&quot;.</source>
        <translation>名称不能包含“/”。</translation>
    </message>
    <message>
        <source>A file named &quot;%1&quot; is already there.</source>
        <translation>那里已有名为“%1”的文件。</translation>
    </message>
    <message>
        <source>The take cannot be renamed.</source>
        <translation>无法重命名该录音。</translation>
    </message>
    <message>
        <source>The list of takes cannot be written.</source>
        <translation>无法写入录音列表。</translation>
    </message>
    <message>
        <source>The take cannot be moved to the trash.</source>
        <translation>无法将该录音移到回收站。</translation>
    </message>
    <message>
        <source>Rename take</source>
        <translation>重命名录音</translation>
    </message>
    <message>
        <source>New name:</source>
        <translation>新名称：</translation>
    </message>
</context>
</TS>
