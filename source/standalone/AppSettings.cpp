/*
 * Loads and saves the standalone app's settings as an XML document in JUCE's PropertiesFile
 * layout. The constructor runs load() once, which reads only a regular file within the size limit
 * and copies each VALUE's name, with its val attribute or its child element as single-line text,
 * into the property set. Any property change sets needsSaving and restarts the timer. When the
 * timer fires, or saveIfNeeded is called, toXmlText rebuilds the document under the property lock
 * and the durable writer replaces the file.
 */
#include "AppSettings.h"

#include "processor/DurableFile.h"
#include "processor/PresetXml.h"

#include <iostream>

#include <sys/stat.h>

namespace
{
// JUCE's PropertiesFile layout.
constexpr const char* fileTag = "PROPERTIES";
constexpr const char* valueTag = "VALUE";
constexpr const char* nameAttribute = "name";
constexpr const char* valueAttribute = "val";

/** A value that holds an XML element (the audio device setup) is stored as that element. */
std::unique_ptr<juce::XmlElement> elementIn (const juce::String& value)
{
    // Only text whose first non-blank character is '<' is tried as XML, so values such as "1" or
    // "true" stay plain attribute values.
    if (! value.trimStart().startsWithChar ('<'))
        return nullptr;
    return PresetXml::parse (value);
}
} // namespace

AppSettings::AppSettings (const juce::File& fileToUse) : file (fileToUse)
{
    load();
}

AppSettings::~AppSettings()
{
    stopTimer();
}

juce::File AppSettings::defaultFile()
{
    return juce::File ("~/.config").getChildFile ("lumerantDelay.settings");
}

void AppSettings::load()
{
    // Only a regular file (or a link to one): reading a FIFO or a device would block or
    // never end.
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file passes and a link to a FIFO does
    // not.
    if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISREG (info.st_mode))
        return;

    // A file far larger than any settings file is not read at all: the reader refuses it.
    juce::MemoryBlock bytes;
    // Checking the size before loading keeps an oversized file out of memory entirely; the parser
    // would refuse it anyway.
    if (file.getSize() > (juce::int64) PresetXml::maxDocumentBytes || ! file.loadFileAsData (bytes))
        return;

    const auto document = PresetXml::parse (static_cast<const char*> (bytes.getData()), bytes.getSize());
    if (document == nullptr || ! document->hasTagName (fileTag))
        return;

    const juce::ScopedLock lock (getLock());
    // When several VALUE elements share a name, set() replaces the earlier one, so the last one
    // wins.
    for (auto* element : document->getChildWithTagNameIterator (valueTag))
    {
        const auto name = element->getStringAttribute (nameAttribute);
        if (name.isEmpty())
            continue;

        // A child element is stored as its text without header; toXmlText turns it back into an
        // element through elementIn, so the device setup round-trips.
        auto* child = element->getFirstChildElement();
        getAllProperties().set (name, child != nullptr
                                          ? child->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader())
                                          : element->getStringAttribute (valueAttribute));
    }
}

juce::String AppSettings::toXmlText() const
{
    juce::XmlElement document (fileTag);
    const juce::ScopedLock lock (getLock());
    // PropertySet::getAllProperties is not const, hence the cast; the lock taken above keeps keys
    // and values consistent while both are indexed.
    const auto& properties = const_cast<AppSettings*> (this)->getAllProperties();

    for (int i = 0; i < properties.size(); ++i)
    {
        auto* element = document.createNewChildElement (valueTag);
        element->setAttribute (nameAttribute, properties.getAllKeys()[i]);

        if (auto child = elementIn (properties.getAllValues()[i]))
            element->addChildElement (child.release());
        else
            element->setAttribute (valueAttribute, properties.getAllValues()[i]);
    }

    return document.toString();
}

bool AppSettings::saveIfNeeded (juce::String* reason)
{
    // Stopping the timer first keeps a pending delayed save from writing again right after an
    // explicit one.
    stopTimer();

    if (! needsSaving)
        return true;

    const auto text = toXmlText();
    juce::String why;
    const auto folder = file.getParentDirectory();

    if (! folder.isDirectory() && ! folder.createDirectory().wasOk())
        why = "cannot create " + folder.getFullPathName();
    else if (DurableFile::replaceWith (file, text.toRawUTF8(), text.getNumBytesAsUTF8(), &why))
        needsSaving = false;

    if (reason != nullptr)
        *reason = why;

    // On failure needsSaving stays true, but the timer is stopped: the next change or explicit
    // call tries again.
    return ! needsSaving;
}

void AppSettings::propertyChanged()
{
    needsSaving = true;
    // startTimer restarts the countdown, so a burst of changes gives a single write three seconds
    // after the last one.
    startTimer (saveDelayMilliseconds);
}

void AppSettings::timerCallback()
{
    juce::String reason;
    if (! saveIfNeeded (&reason))
        std::cerr << "lumerantDelay: the settings were not saved to " << file.getFullPathName() << ": " << reason << std::endl;
}
