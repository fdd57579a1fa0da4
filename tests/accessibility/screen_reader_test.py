#!/usr/bin/python3
"""The windows as a screen reader sees them: an AT-SPI client (pyatspi) on the accessibility bus of
a private D-Bus session (run under dbus-run-session), the programs on an X server of the test's
own (Xvfb); the controls in QML too, through the QML example quick_panel and the folder that holds
the module. Usage:
  screen_reader_test.py DEMO_TAVRIN LECTURE_TAVRIN QUICK_PANEL QML_FOLDER [PICTURE_FOLDER]

With PICTURE_FOLDER, the windows' pictures live and stale are saved there.
Every wait has a deadline: a failure fails, it does not hang."""
import os
import re
import subprocess
import sys
import time

try:
    import pyatspi
except ImportError:
    sys.exit("screen_reader_test: pyatspi is missing: install python3-pyatspi and at-spi2-core")

DEADLINE = 60  # seconds for anything to appear: CI runs on a shared, loaded machine
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def passed(what):
    """Says a step that a wait_for above has already proved: that wait fails the test otherwise."""
    print("ok   " + what, flush=True)


def wait_for(find, what):
    """find() until it gives something, for at most DEADLINE seconds."""
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        try:
            found = find()
        except Exception:  # the tree changes under the client while the window starts
            found = None
        if found:
            return found
        time.sleep(0.05)
    raise TimeoutError(what)


def start_x():
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "640x480x24",
                               "-nolisten", "tcp"], pass_fds=(write,))
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read)
    return server, ":" + number.decode().strip()


def descendants(node):
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == name:
            return app
    return None


def find(app, test):
    return next((node for node in descendants(app) if test(node)), None)


def frame_title(app):
    frame = find(app, lambda node: node.getRole() == pyatspi.ROLE_FRAME)
    return frame.name if frame else None


def pixels(display, node):
    """The screen's pixels under node, raw RGB."""
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return subprocess.run(
        ["import", "-display", display, "-window", "root", "-crop",
         f"{box.width}x{box.height}+{box.x}+{box.y}", "rgb:-"],
        check=True, capture_output=True).stdout


def settled_pixels(display, node):
    """The pixels under node once two grabs in a row agree: a value shown to the bus may not have
    reached the screen yet."""
    last = [None]

    def same_again():
        now = pixels(display, node)
        agreed = now if now == last[0] else None
        last[0] = now
        return agreed
    return wait_for(same_again, "the display's pixels settled")


def save_window(display, app, path):
    frame = find(app, lambda node: node.getRole() == pyatspi.ROLE_FRAME)
    box = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["import", "-display", display, "-window", "root", "-crop",
                    f"{box.width}x{box.height}+{box.x}+{box.y}", "+repage", path], check=True)


def press(app, entry):
    item = wait_for(lambda: find(app, lambda node: node.getRole() == pyatspi.ROLE_MENU_ITEM
                                 and node.name == entry), entry)
    action = item.queryAction()
    names = [action.getName(index) for index in range(action.nActions)]
    action.doAction(names.index("press") if "press" in names else 0)


def shows_angle(node):
    return "172.5" in (node.name or "") or "172,5" in (node.name or "")


def run(program, arguments, display, **settings):
    environment = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1", **settings)
    return subprocess.Popen([program] + arguments, env=environment)


def demonstration(program, display, pictures):
    window = run(program, ["--simulate=50"], display)
    try:
        app = wait_for(lambda: application("demo_tavrin"), "demo_tavrin on the bus")
        dial = wait_for(lambda: find(app, lambda node: node.getRole() == pyatspi.ROLE_DIAL
                                     and node.queryValue().currentValue == 1725),
                        "a dial at 1725")
        value = dial.queryValue()
        check(value.minimumValue == 0 and value.maximumValue == 3450,
              f"the dial runs from 0 to 3450 ({value.minimumValue} .. {value.maximumValue})")
        check(dial.name == "345\u00b0", f"the dial is named by its caption ({dial.name!r})")
        display_node = wait_for(lambda: find(app, shows_angle), "an object reading 172.5")
        passed(f"the display reads {display_node.name!r}")
        check(frame_title(app) == "Tavrin", "the window's title")

        live = settled_pixels(display, display_node)
        if pictures:
            save_window(display, app, os.path.join(pictures, "demo_tavrin_live.png"))
        press(app, "Port $278")
        wait_for(lambda: "pas de signal" in (frame_title(app) or ""), "the title says pas de signal")
        passed("after Port $278 the title says " + frame_title(app))
        stale = wait_for(lambda: (lambda now: now if now != live else None)(
            pixels(display, display_node)), "the display's dots dimmed")
        check(stale != live, "the display's dots change while the title says pas de signal")
        check(shows_angle(display_node), "the display still reads the last angle")
        if pictures:
            save_window(display, app, os.path.join(pictures, "demo_tavrin_stale.png"))
        press(app, "Port $378")
        wait_for(lambda: frame_title(app) == "Tavrin", "the title back to Tavrin")
        wait_for(lambda: pixels(display, display_node) == live, "the display's dots as before")
        passed("after Port $378 the display's dots are as they were")
    finally:
        window.terminate()
        window.wait(DEADLINE)


def model_at_start(program, display):
    window = run(program, ["--simulate=50", "--model=90", "--chart"], display)
    try:
        app = wait_for(lambda: application("demo_tavrin"), "demo_tavrin on the bus")
        entry = wait_for(lambda: find(app, lambda node: node.getRole() == pyatspi.ROLE_MENU_ITEM
                                      and node.name == "KRW 40-90"), "the KRW 40-90 entry")
        wait_for(lambda: entry.getState().contains(pyatspi.STATE_CHECKED), "KRW 40-90 checked")
        passed("--model=90 shows KRW 40-90 checked")
        # Half of the KRW 40-90's travel, on the chart as on the dial.
        chart = wait_for(lambda: find(app, lambda node: node.getRole() == pyatspi.ROLE_CHART
                                      and node.queryValue().currentValue == 45),
                         "a chart whose newest value is 45")
        check(chart.queryValue().maximumValue == 90,
              f"the chart's axis runs to 90 ({chart.queryValue().maximumValue})")
    finally:
        window.terminate()
        window.wait(DEADLINE)


def reading(program, display, pictures):
    window = run(program, ["--simulate=50"], display)
    try:
        app = wait_for(lambda: application("lecture_tavrin"), "lecture_tavrin on the bus")
        angle = wait_for(lambda: find(app, shows_angle), "an object reading 172.5")
        passed(f"the reading window reads {angle.name!r}")
        if pictures:
            save_window(display, app, os.path.join(pictures, "lecture_tavrin_live.png"))
            press(app, "Port $278")
            wait_for(lambda: "pas de signal" in (frame_title(app) or ""), "pas de signal")
            save_window(display, app, os.path.join(pictures, "lecture_tavrin_stale.png"))
    finally:
        window.terminate()
        window.wait(DEADLINE)


def from_the_menu(program, display):
    """Started as the applications menu starts it, without arguments, on a machine without a
    parallel port: the error box names the entry's action for the simulated sensor."""
    if any(name.startswith("parport") for name in os.listdir("/dev")):
        print("skip the box of a missing port: this machine has a parallel port", flush=True)
        return
    window = run(program, [], display)
    try:
        app = wait_for(lambda: application("demo_tavrin"), "demo_tavrin on the bus")
        advice = wait_for(lambda: find(app, lambda node: "Capteur simul\u00e9" in (node.name or "")),
                          "the box naming the action Capteur simul\u00e9")
        check("--simulate" in advice.name, "the box advises --simulate and names the action")
    finally:
        window.terminate()
        window.wait(DEADLINE)


def in_qml(program, imports, display):
    """The three controls of the QML module, as Qt Quick's own items are read: the dial with its
    caption, value and range, the display reading its caption, the chart by its role."""
    window = run(program, [], display, QML_IMPORT_PATH=imports)
    try:
        app = wait_for(lambda: application("quick_panel"), "quick_panel on the bus")
        dial = wait_for(lambda: find(app, lambda node: node.getRole() == pyatspi.ROLE_DIAL),
                        "a dial in QML")
        value = dial.queryValue()
        check(dial.name == "345\u00b0", f"the QML dial is named by its caption ({dial.name!r})")
        check(value.minimumValue == 0 and value.maximumValue == 345
              and 0 <= value.currentValue <= 345,
              f"the QML dial's value {value.currentValue} runs from 0 to 345 "
              f"({value.minimumValue} .. {value.maximumValue})")
        angle = wait_for(lambda: find(app, lambda node: re.fullmatch(r"\s*\d+\.\d",
                                                                     node.name or "")),
                         "an object reading an angle in QML")
        passed(f"the QML display reads {angle.name!r}")
        wait_for(lambda: find(app, lambda node: node.getRole() == pyatspi.ROLE_CHART),
                 "a chart in QML")
        passed("the QML chart is a chart")
    finally:
        window.terminate()
        window.wait(DEADLINE)


def main():
    demo, lecture, quick_panel, imports = sys.argv[1:5]
    pictures = sys.argv[5] if len(sys.argv) > 5 else None
    server, display = start_x()
    try:
        demonstration(demo, display, pictures)
        model_at_start(demo, display)
        from_the_menu(demo, display)
        reading(lecture, display, pictures)
        in_qml(quick_panel, imports, display)
    except TimeoutError as error:
        failures.append(f"waited {DEADLINE} s in vain for {error}")
        print(f"FAIL waited {DEADLINE} s in vain for {error}", flush=True)
    finally:
        server.terminate()
        server.wait(DEADLINE)
    if failures:
        sys.exit("screen_reader_test: " + "; ".join(failures))


if __name__ == "__main__":
    main()
