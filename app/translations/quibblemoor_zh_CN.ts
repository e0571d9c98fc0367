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
        <source>the program ran out of file descriptors (ulimit -n is %1); raise the limit</source>
        <translation>程序的文件描述符已用尽（ulimit -n 为 %1）；请提高该上限</translation>
    </message>
    <message>
        <source>unlimited</source>
        <translation>无限制</translation>
    </message>
    <message>
        <source>no X display is set; start the program from a desktop session, or set DISPLAY</source>
        <translation>没有设置 X 显示器；请在桌面会话中启动程序，或设置 DISPLAY</translation>
    </message>
    <message>
        <source>the X server at &quot;%1&quot; could not be reached or did not let the program in</source>
        <translation>无法连接到“%1”上的 X 服务器，或者它不允许程序接入</translation>
    </message>
    <message>
        <source>the X server on &quot;%1&quot; is running but refused the program; its authority (XAUTHORITY, xauth, xhost) does not let this user in</source>
        <translation>“%1”上的 X 服务器正在运行，但拒绝了程序；它的授权（XAUTHORITY、xauth、xhost）不允许此用户接入</translation>
    </message>
    <message>
        <source>no X server is running on &quot;%1&quot;; start the program from a desktop session, or set DISPLAY to a running one</source>
        <translation>“%1”上没有运行 X 服务器；请在桌面会话中启动程序，或将 DISPLAY 设为正在运行的显示器</translation>
    </message>
    <message>
        <source>XDG_RUNTIME_DIR is unset, so the Wayland display cannot be found; start the program from a desktop session</source>
        <translation>XDG_RUNTIME_DIR 未设置，因此找不到 Wayland 显示器；请在桌面会话中启动程序</translation>
    </message>
    <message>
        <source>the Wayland compositor at &quot;%1&quot; is running but did not let the program in</source>
        <translation>“%1”上的 Wayland 合成器正在运行，但不允许程序接入</translation>
    </message>
    <message>
        <source>no Wayland display is set, and no compositor listens at &quot;%1&quot;; start the program from a desktop session, or set WAYLAND_DISPLAY</source>
        <translation>没有设置 Wayland 显示器，“%1”上也没有合成器在监听；请在桌面会话中启动程序，或设置 WAYLAND_DISPLAY</translation>
    </message>
    <message>
        <source>no Wayland compositor listens at &quot;%1&quot;; start the program from a desktop session, or set WAYLAND_DISPLAY to a running one</source>
        <translation>“%1”上没有 Wayland 合成器在监听；请在桌面会话中启动程序，或将 WAYLAND_DISPLAY 设为正在运行的显示器</translation>
    </message>
    <message>
        <source>Qt knows no platform of that name; set QT_QPA_PLATFORM to one that Qt lists above, or unset it</source>
        <translation>Qt 不认识这个平台名称；请将 QT_QPA_PLATFORM 设为上面 Qt 列出的平台之一，或取消设置</translation>
    </message>
    <message>
        <source>its Qt plugin is not installed; install the package %1 (on Debian and Ubuntu)</source>
        <translation>它的 Qt 插件没有安装；请安装软件包 %1（Debian 和 Ubuntu 上）</translation>
    </message>
    <message>
        <source>Qt could not start it; its messages above say why</source>
        <translation>Qt 无法启动它；原因见上面 Qt 的消息</translation>
    </message>
    <message>
        <source>, </source>
        <translation>，</translation>
    </message>
    <message>
        <source>on the Qt platform &quot;%1&quot; (%2), %3</source>
        <translation>在 Qt 平台“%1”上（%2），%3</translation>
    </message>
    <message>
        <source>Qt could not start (%1, %2); its messages above say why</source>
        <translation>Qt 无法启动（%1，%2）；原因见上面 Qt 的消息</translation>
    </message>
    <message>
        <source>quibblemoor: the window cannot open: %1.
</source>
        <translation>quibblemoor：窗口无法打开：%1。
</translation>
    </message>
    <message>
        <source>; </source>
        <translation>；</translation>
    </message>
</context>
</TS>
