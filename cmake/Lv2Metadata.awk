# Corrects what JUCE 7.0.5's LV2 helper writes into dsp.ttl. Run with
#   awk -v minor=N -v micro=P -f Lv2Metadata.awk dsp.ttl
#
# Scale points: the helper writes each rdf:value normalised (step / (steps - 1)) while the
# parameter's lv2:minimum and lv2:maximum give its plain range, the values hosts send and
# compare; hosts then put the texts on the wrong steps. Every scale point of a parameter is
# moved into that range (choices and switches have whole-number steps).
#
# The plug-in's own description: the helper files every effect as a plain lv2:Plugin, writes
# an empty author mbox (which hosts print as a file URI), names no licence, repeats the name
# as the description, and the version comes from the one VERSION file (LV2 has no major
# number: a new major version is a new URI). Hosts sort by the class and show the rest.
/^plug:/          { lo = 0; hi = 1 }
/^\tlv2:minimum / { lo = $2 + 0 }
/^\tlv2:maximum / { hi = $2 + 0 }
/^\t\trdf:value / {
    v = lo + ($2 + 0) * (hi - lo)
    if (lo == int (lo) && hi == int (hi))
        v = int (v + (v < 0 ? -0.5 : 0.5))
    sub (/rdf:value [^ ;]+/, "rdf:value " v)
}
/^\ta lv2:Plugin ;$/ {
    print "\ta lv2:Plugin , lv2:DelayPlugin ;"
    print "\tdoap:license <https://spdx.org/licenses/GPL-3.0-or-later> ;"
    next
}
/^\t\tfoaf:mbox <> ;$/ { next }
/^\tdoap:description / { $0 = "\tdoap:description \"Tempo-synced stereo delay\" ;" }
/^\tlv2:minorVersion / { sub (/ [0-9]+ ;/, " " minor " ;") }
/^\tlv2:microVersion / { sub (/ [0-9]+ ;/, " " micro " ;") }
{ print }
