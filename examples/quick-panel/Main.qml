// The three controls of Tavrin.Controls bound to one simulated reading: a rotary sensor whose wiper
// sweeps its whole travel (345°) and back every ten seconds, read ten times a second.
import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Tavrin.Controls

Window {
    id: window

    property real angle: 0

    function read() {
        const now = Date.now()
        const phase = (now % 10000) / 10000
        const travel = phase < 0.5 ? 2 * phase : 2 - 2 * phase
        window.angle = 345 * travel
        chart.append(now, window.angle)
    }

    width: 500
    height: 170
    visible: true
    title: qsTr("Tavrin in QML")
    color: system.window

    SystemPalette {
        id: system
    }

    Timer {
        interval: 100
        running: true
        repeat: true
        triggeredOnStart: true
        onTriggered: window.read()
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8

        AnalogMeter {
            id: dial
            objectName: "dial"
            Layout.preferredWidth: 130
            Layout.preferredHeight: 130
            Layout.alignment: Qt.AlignTop
            caption: "345°"
            max: 345
            value: Math.round(window.angle)
            highZone: 90
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 8

            LCDLabel {
                id: display
                objectName: "display"
                noOfChars: 7
                pixelOn: "#202020"
                backGround: "#a0c0a0"
                pixelOff: "#90b090"
                caption: ("       " + window.angle.toFixed(1)).slice(-7)
            }

            StripChart {
                id: chart
                objectName: "chart"
                Layout.fillWidth: true
                Layout.preferredHeight: 100
                Layout.preferredWidth: 300
                span: 20
                max: 360
            }
        }
    }
}
