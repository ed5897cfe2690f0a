# JUCE 7.0.5's LV2 wrapper writes each scale point's rdf:value normalised (step / (steps - 1))
# while the parameter's lv2:minimum and lv2:maximum give its plain range, the values hosts
# send and compare; hosts then put the texts on the wrong steps. This moves every scale
# point of a parameter into that range (choices and switches have whole-number steps).
/^plug:/          { lo = 0; hi = 1 }
/^\tlv2:minimum / { lo = $2 + 0 }
/^\tlv2:maximum / { hi = $2 + 0 }
/^\t\trdf:value / {
    v = lo + ($2 + 0) * (hi - lo)
    if (lo == int (lo) && hi == int (hi))
        v = int (v + (v < 0 ? -0.5 : 0.5))
    sub (/rdf:value [^ ;]+/, "rdf:value " v)
}
{ print }
