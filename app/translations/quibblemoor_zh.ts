<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>quibblemoor</name>
    <message>
        <source>Usage: quibblemoor [--help | --version]

A one-window joke quiz: a pig and a donkey run a race and a dog is the
referee. Started without arguments, it opens its window.

  -h, --help     print this help and exit
  -v, --version  print the version and exit

Qt reads its settings from the environment, for example
QT_QPA_PLATFORM=wayland or QT_SCALE_FACTOR=2.
</source>
        <translation>用法：quibblemoor [--help | --version]

一个单窗口的玩笑问答：猪和驴赛跑，狗当裁判。
不带参数启动时，程序打开它的窗口。

  -h, --help     显示本帮助并退出
  -v, --version  显示版本并退出

Qt 从环境变量读取设置，例如
QT_QPA_PLATFORM=wayland 或 QT_SCALE_FACTOR=2。
</translation>
    </message>
    <message>
        <source>quibblemoor: cannot write the %1: %2
</source>
        <translation>quibblemoor：无法写出%1：%2
</translation>
    </message>
    <message>
        <source>help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>quibblemoor: unknown argument &apos;%1&apos;; see quibblemoor --help
</source>
        <translation>quibblemoor：未知参数“%1”；请参阅 quibblemoor --help
</translation>
    </message>
    <message>
        <source>quibblemoor: no installed font has Chinese characters, so the texts show as empty boxes; install a CJK font (fonts-noto-cjk on Debian and Ubuntu).
</source>
        <translation>quibblemoor：已安装的字体都不含中文字符，文字会显示为空白方框；请安装一种中日韩字体（Debian 和 Ubuntu 上为 fonts-noto-cjk）。
</translation>
    </message>
    <message>
        <source>%1 is unset</source>
        <translation>%1 未设置</translation>
    </message>
    <message>
        <source>%1 is &quot;%2&quot;</source>
        <translation>%1 为“%2”</translation>
    </message>
    <message>
        <source>no X display is set; start the program from a desktop session, or set DISPLAY</source>
        <translation>没有设置 X 显示器；请在桌面会话中启动程序，或设置 DISPLAY</translation>
    </message>
    <message>
        <source>; </source>
        <translation>；</translation>
    </message>
    <message>
        <source>the X server at &quot;%1&quot; could not be reached or refused the program</source>
        <translation>无法连接到“%1”上的 X 服务器，或者它拒绝了程序</translation>
    </message>
    <message>
        <source>the X server on &quot;%1&quot; answers but likely refused the program; check XAUTHORITY, xauth or xhost</source>
        <translation>“%1”上的 X 服务器有应答，但很可能拒绝了程序；请检查 XAUTHORITY、xauth 或 xhost</translation>
    </message>
    <message>
        <source>no X server answers on &quot;%1&quot;; start the program from a desktop session, or set DISPLAY to a running one</source>
        <translation>“%1”上没有 X 服务器应答；请在桌面会话中启动程序，或将 DISPLAY 设为正在运行的显示器</translation>
    </message>
    <message>
        <source>no Wayland display is set; start the program from a Wayland session, or set WAYLAND_DISPLAY</source>
        <translation>没有设置 Wayland 显示器；请在 Wayland 会话中启动程序，或设置 WAYLAND_DISPLAY</translation>
    </message>
    <message>
        <source>check that a Wayland compositor runs at &quot;%1&quot;, and that Qt&apos;s Wayland plugin is installed (qt6-wayland on Debian and Ubuntu)</source>
        <translation>请检查“%1”上是否有 Wayland 合成器在运行，以及 Qt 的 Wayland 插件是否已安装（Debian 和 Ubuntu 上为 qt6-wayland）</translation>
    </message>
    <message>
        <source>Qt could not start &quot;%1&quot;; set QT_QPA_PLATFORM to another platform, or unset it</source>
        <translation>Qt 无法启动“%1”；请将 QT_QPA_PLATFORM 设为其他平台，或取消设置</translation>
    </message>
    <message>
        <source>quibblemoor: the window cannot open on the Qt platform &quot;%1&quot; (%2, %3): %4.</source>
        <translation>quibblemoor：窗口无法在 Qt 平台“%1”上打开（%2，%3）：%4。</translation>
    </message>
</context>
</TS>
