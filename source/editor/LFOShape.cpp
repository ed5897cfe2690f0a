/*
 * Shows one LFO's shape as a small waveform icon, and a left click chooses another. The menu
 * choice reaches the parameter through the gesture calls and comes back through applyValue into
 * shape. paint draws shape from the shared tables, or a fresh random line for Random. lock guards
 * shape between the setters and paint.
 */
#include "LFOShape.h"

#include "uikit/Palette.h"

LFOShape::LFOShape (juce::AudioProcessorValueTreeState& stateToUse, const juce::String& parameterID)
    : AttachedControlBase (stateToUse, parameterID),
      tables (qm::Legacy::LFO::LookUpTables::getSharedTables())
{
    random.setSeedRandomly();
    // Reads the stored value once, so the icon starts on the saved shape rather than the default
    // Random.
    sendInitialValue();
    setRepaintsOnMouseActivity (true);
    startTimer (200);
    setTooltip ("LFO Shape");
}

LFOShape::~LFOShape() = default;

void LFOShape::mouseUp (const juce::MouseEvent& e)
{
    if (! e.mods.isLeftButtonDown())
        return;

    static constexpr const char* names[] = { "Sine", "Triangle", "Square", "Ramp", "Random" };
    const int current = getShape();

    juce::PopupMenu menu;
    // The menu opens on the desktop: it takes this window's look, not the process default.
    menu.setLookAndFeel (&getLookAndFeel());
    for (int i = 0; i < 5; ++i)
        menu.addItem (firstMenuItemId + i, names[i], true, current == i + 1);

    // The menu outlives nothing of ours: if the editor closes while it is open, the
    // choice is dropped.
    menu.showMenuAsync (juce::PopupMenu::Options(),
                        [safeThis = juce::Component::SafePointer<LFOShape> (this)] (int result)
                        {
                            if (safeThis != nullptr)
                                safeThis->handleMenuResult (result);
                        });
}

void LFOShape::handleMenuResult (int result)
{
    if (result == 0)
        return;

    const juce::ScopedLock sl (lock);
    beginGesture();
    // Result 102 becomes choice 2, which applyValue then stores as shape 3.
    setParameterValue ((float) (result - firstMenuItemId));
    endGesture();
}

int LFOShape::getShape() const
{
    const juce::ScopedLock sl (lock);
    return shape;
}

void LFOShape::applyValue (float value)
{
    const juce::ScopedLock sl (lock);
    const int index = (int) value;

    // Values outside 0 ... 4 leave the previous shape shown.
    if (index >= 0 && index <= 4)
        shape = index + 1;
}

void LFOShape::timerCallback()
{
    repaint();
}

void LFOShape::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const float thickness = (float) w / 18.666f;

    auto fill = qm::UIKit::Palette::darkGrey;
    if (isMouseOver())
        fill = fill.brighter (0.1f);

    g.setColour (fill);
    g.fillRoundedRectangle (1.0f, 1.0f, (float) (w - 2), (float) (h - 2), 2.0f);

    g.setColour (juce::Colour (0xffffffffu));
    g.drawRoundedRectangle (0.5f, 0.5f, (float) (w - 1), (float) (h - 1), 2.0f, thickness);

    if (w < 6)
        return;

    // The width sets the vertical scale too: +1 lands at y = 3 and -1 near y = w - 3.
    const int half = (6 - w) / 2;
    // For w = 28, half is -11, so v = 1 maps to y 3 and v = -1 maps to y 25.
    const auto toY = [half] (float v) { return v * (float) half - (float) half + 3.0f; };

    const int currentShape = getShape();
    const std::vector<double>* table = currentShape >= 1 && currentShape <= 4 ? &tables->forShape (currentShape) : nullptr;
    constexpr int tableSize = qm::Legacy::LFO::LookUpTables::tableSize;

    // The line spans x 2 ... w - 4, which is w - 5 segments, so the phase covers one table length
    // across them.
    const float step = (float) tableSize / (float) (w - 5);
    float phase = step;
    float previous = table != nullptr ? (float) (*table)[0] : 0.0f;

    for (int x = 2; x <= w - 4; ++x)
    {
        float next = previous;

        if (table != nullptr)
        {
            int index = (int) phase;
            if (index >= tableSize)
                index &= tableSize - 1; // the last segment reads entry 0 again: one whole cycle
            next = (float) (*table)[(size_t) index];
        }
        else if ((x + 1) % 3 == 0)
        {
            next = random.nextFloat() * 2.0f - 1.0f;
        }

        g.drawLine ((float) x, toY (previous), (float) (x + 1), toY (next), thickness);
        previous = next;
        phase += step;
    }
}
