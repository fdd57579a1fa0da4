#pragma once
// What assistive technology (a screen reader, through AT-SPI) learns of the Tavrin controls: the
// dial is a dial named by its caption, with its value, minimum and maximum, and says when its value
// changes; the dot-matrix display and the labels are static text that reads as their caption; the
// strip chart is a chart named by its accessible name, whose value is the newest reading's.
//
// The interfaces read the controls through their published properties only (Caption, Value, Min,
// Max, NewestValue), so that they follow the controls without knowing their insides, and they name
// the controls' classes without including them: the controls, above this layer, and this layer's
// own labels all install the factory. It reaches Qt as Qt's own widgets' does: every control
// installs it when it is constructed (once per process), and it answers for the Tavrin controls'
// classes alone, leaving every other class to Qt and to the host program's own factories.
class QObject;

namespace vcl::accessibility {

// Installs the factory, once; later calls do nothing.
void InstallFactory();

// Tells assistive technology that Control's caption, and so its accessible name, has changed. Costs
// nothing while no assistive technology listens.
void CaptionChanged(QObject* Control);

// Tells assistive technology that Control's value is now Value (not a number: none). Costs nothing
// while no assistive technology listens.
void ValueChanged(QObject* Control, double Value);

}  // namespace vcl::accessibility
