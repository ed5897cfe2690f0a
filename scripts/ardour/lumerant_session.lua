-- Lumerant Delay in a real Ardour session, run headless by ardour7-lua (Dummy backend).
--
--   ardour7-lua lumerant_session.lua create DIR NAME lv2|vst3 BPM
--     new 48 kHz session at BPM with one stereo track "Impulse" and the plug-in inserted,
--     delay_time set to "1/8" and pan_lfo_amount to 0; saved and closed. Then, with the
--     session closed, an impulse file is written into its audio folder and the session file
--     gets the sources, regions, playlist entry and session range by hand (Ardour 7.3's Lua
--     has no audio-import call).
--
--   ardour7-lua lumerant_session.lua verify DIR NAME lv2|vst3 OUT.wav DELAY
--     checks the values in the state the plug-in saved into the session, reopens the
--     session and checks the values Ardour reports, then checks where the echoes land in
--     OUT.wav, the session range exported offline by ardour7-export (32-bit float) from the
--     same saved session; DELAY is the delay in samples that the session's tempo and
--     settings imply. Ardour 7.3 never reads LV2 patch properties back from a plug-in (its
--     controls start at 0, not at the plug-in's defaults), so for LV2 the saved state and the
--     export are what show the reopened plug-in's values.
--
-- The export is Ardour's own ardour7-export tool rather than Lua's Session:simple_export():
-- in Ardour 7.3 the latter corrupts the heap at the end of about one run in four
-- (ExportGraphBuilder::reset on the engine thread), with or without any plug-in loaded.
--
-- The last line printed on success is "lumerant-session: <mode> passed"; the driver
-- (run-session-test.sh) requires it, since a Lua error does not always reach the exit status.

local SAMPLE_RATE = 48000
local SUPERCLOCK_PER_SAMPLE = 282240000 // SAMPLE_RATE -- Ardour 7 timeline unit: 282240000 per second
local LV2_URI = "https://quillmoor.com/plugins/lumerantDelay"
local VST3_NAME = "lumerantDelay"
local MAKER = "quillmoor"
local TRACK = "Impulse"
local IMPULSE_AT = 4800       -- samples into the file and the timeline (region at 0)
local FILE_LENGTH = 9600      -- 0.2 s of audio
local RANGE_END = 96000       -- exported range: 2 s, room for two echoes at 100 bpm

-- The parameters set in the session, with their plain values (choice index, percent).
-- "1/8" is index 0 of delay_time; pan_lfo_amount 0 keeps the echoes centred so both
-- channels carry the wet signal at full level (balance pan law: 1 at the centre).
local SETTINGS = {
  { id = "delay_time",     name = "Delay Time",     plain = 0, lo = 0,    hi = 4 },
  { id = "pan_lfo_amount", name = "Pan LFO Amount", plain = 0, lo = -100, hi = 100 },
}

local t0 = os.time()
local function log(...)
  io.stderr:write(string.format("lumerant-session [%2ds] ", os.time() - t0), table.concat({ ... }, " "), "\n")
end
local function fail(msg)
  io.stderr:write("lumerant-session: FAILED: ", msg, "\n")
  io.stderr:flush()
  os.exit(1)
end
local function check(cond, msg) if not cond then fail(msg) end end

local mode, dir, name, kind = arg[1], arg[2], arg[3], arg[4]
check(mode == "create" or mode == "verify", "usage: create|verify DIR NAME lv2|vst3 ...")
check(dir and name and (kind == "lv2" or kind == "vst3"), "usage: " .. mode .. " DIR NAME lv2|vst3 ...")
local sessionDir = dir .. "/" .. name

local function startEngine()
  check(AudioEngine:set_backend("None (Dummy)", "", ""), "cannot select the Dummy backend")
end

-------------------------------------------------------------------------------
-- The plug-in's parameters, by identifier. LV2: JUCE's wrapper exposes them as patch
-- properties, which Ardour shows as controls named "property-<uri>:<id>" in plain units.
-- VST3: ordinary plug-in parameters, normalised 0..1, found by display name.

local function parameterAccess(proc)
  local access = {}
  if kind == "lv2" then
    local au = proc:to_automatable()
    for p in au:all_automatable_params():iter() do
      local c = au:automation_control(p, false)
      if not c:isnil() then
        local id = c:name():match("^property%-" .. LV2_URI:gsub("%p", "%%%0") .. ":([%w_]+)$")
        if id then
          access[id] = {
            get = function() return c:get_value() end,
            set = function(plain) c:set_value(plain, PBD.GroupControlDisposition.NoGroup) end,
            toHost = function(s, plain) return plain end,
          }
        end
      end
    end
  else
    local plug = proc:to_insert():plugin(0)
    local n = 0
    for i = 0, plug:parameter_count() - 1 do
      if plug:parameter_is_control(i) and plug:parameter_is_input(i) then
        local which = n
        local label = plug:parameter_label(i)
        for _, s in ipairs(SETTINGS) do
          if s.name == label then
            access[s.id] = {
              get = function() return (ARDOUR.LuaAPI.get_processor_param(proc, which)) end,
              set = function(plain)
                check(ARDOUR.LuaAPI.set_processor_param(proc, which, (plain - s.lo) / (s.hi - s.lo)),
                  "cannot set " .. s.id)
              end,
              toHost = function(s2, plain) return (plain - s2.lo) / (s2.hi - s2.lo) end,
            }
          end
        end
        n = n + 1
      end
    end
  end
  for _, s in ipairs(SETTINGS) do check(access[s.id], "the " .. kind .. " plug-in has no parameter " .. s.id) end
  return access
end

local function findTrack()
  local r = Session:route_by_name(TRACK)
  check(not r:isnil(), "no track " .. TRACK)
  return r
end

-------------------------------------------------------------------------------
-- Little-endian WAV files: mono float written, stereo float read.

local function writeMonoFloatWav(path, samples, count)
  local f = assert(io.open(path, "wb"))
  local dataBytes = count * 4
  f:write("RIFF", string.pack("<I4", 36 + dataBytes), "WAVE")
  f:write("fmt ", string.pack("<I4I2I2I4I4I2I2", 16, 3, 1, SAMPLE_RATE, SAMPLE_RATE * 4, 4, 32))
  f:write("data", string.pack("<I4", dataBytes))
  local parts = {}
  for i = 0, count - 1 do parts[#parts + 1] = string.pack("<f", samples[i] or 0.0) end
  f:write(table.concat(parts))
  f:close()
end

local function readFloatWav(path)
  local f = io.open(path, "rb")
  check(f, "no exported file " .. path)
  local bytes = f:read("a")
  f:close()
  check(bytes:sub(1, 4) == "RIFF" and bytes:sub(9, 12) == "WAVE", "not a WAV file: " .. path)
  local pos, fmt, data = 13, nil, nil
  while pos + 8 <= #bytes do
    local id, size = bytes:sub(pos, pos + 3), string.unpack("<I4", bytes, pos + 4)
    if id == "fmt " then
      local tag, channels, rate, _, _, bits = string.unpack("<I2I2I4I4I2I2", bytes, pos + 8)
      if tag == 0xFFFE then tag = string.unpack("<I2", bytes, pos + 8 + 24) end
      fmt = { tag = tag, channels = channels, rate = rate, bits = bits }
    elseif id == "data" then
      data = { at = pos + 8, size = size }
    end
    pos = pos + 8 + size + (size % 2)
  end
  check(fmt and data, "WAV file without fmt or data chunk")
  check(fmt.tag == 3 and fmt.bits == 32, "export is not 32-bit float (format " .. fmt.tag .. ", " .. fmt.bits .. " bits)")
  check(fmt.rate == SAMPLE_RATE, "export rate " .. fmt.rate)
  check(fmt.channels == 2, "export has " .. fmt.channels .. " channels")
  local frames = data.size // 8
  local left, right = {}, {}
  local p = data.at
  for i = 0, frames - 1 do
    left[i], right[i], p = string.unpack("<ff", bytes, p)
  end
  return left, right, frames
end

-------------------------------------------------------------------------------
-- The plug-in's own saved state in the session: JUCE's binary XML envelope ("VC2!", size,
-- XML text), which Ardour keeps base64-encoded in the session file (VST3 chunk) or in the
-- LV2 state folder (JUCE's own base64 variant, "<size>.<text>").

local function readFile(path)
  local f = io.open(path, "rb")
  check(f, "cannot read " .. path)
  local text = f:read("a")
  f:close()
  return text
end

local function decodeBase64(text)
  local alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
  local out, bits, nbits = {}, 0, 0
  for c in text:gmatch("[%w%+/]") do
    bits = (bits << 6) | (alphabet:find(c, 1, true) - 1)
    nbits = nbits + 6
    if nbits >= 8 then
      nbits = nbits - 8
      out[#out + 1] = string.char((bits >> nbits) & 0xFF)
    end
  end
  return table.concat(out)
end

-- juce::MemoryBlock::toBase64Encoding: the byte count, a dot, then 6-bit groups taken from
-- the least significant bit upwards.
local function decodeJuceBase64(text)
  local alphabet = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"
  local size, body = text:match("^(%d+)%.(.*)$")
  check(size, "not a JUCE base64 block")
  local bytes = {}
  for i = 1, tonumber(size) do bytes[i] = 0 end
  local bit = 0
  for c in body:gmatch(".") do
    local v = alphabet:find(c, 1, true) - 1
    for k = 0, 5 do
      local byte = (bit + k) // 8 + 1
      if byte <= #bytes and (v >> k) & 1 == 1 then bytes[byte] = bytes[byte] | (1 << ((bit + k) % 8)) end
    end
    bit = bit + 6
  end
  for i = 1, #bytes do bytes[i] = string.char(bytes[i]) end
  return table.concat(bytes)
end

local function stateXml(blob)
  local at = blob:find("VC2!", 1, true)
  check(at, "no JUCE state envelope in the saved plug-in state")
  local size = string.unpack("<I4", blob, at + 4)
  return blob:sub(at + 8, at + 7 + size)
end

local function savedPluginState()
  local session = readFile(sessionDir .. "/" .. name .. ".ardour")
  local procId, body = session:match('<Processor id="(%d+)" name="lumerantDelay"[^>]-type="' .. kind .. '"[^>]*>(.-)</Processor>')
  check(procId, "no " .. kind .. " plug-in in the saved session file")
  if kind == "vst3" then
    local chunk = body:match("<chunk>([^<]+)</chunk>")
    check(chunk, "no VST3 state chunk in the session file")
    return stateXml(decodeBase64(chunk))
  end
  local stateDir = body:match('<lv2 [^>]-state%-dir="([^"]+)"')
  check(stateDir, "no LV2 state folder in the session file")
  local ttl = readFile(sessionDir .. "/plugins/" .. procId .. "/" .. stateDir .. "/state.ttl")
  local text = ttl:match('<' .. LV2_URI:gsub("%p", "%%%0") .. ':StateString>%s*"([^"]+)"')
  check(text, "no state string in the LV2 state file")
  return stateXml(decodeJuceBase64(text))
end

-------------------------------------------------------------------------------
-- Session file surgery (session closed): sources, regions, playlist, session range.

local function fillSessionFile()
  local audioDir = sessionDir .. "/interchange/" .. name .. "/audiofiles"
  local impulse = { [IMPULSE_AT] = 1.0 }
  writeMonoFloatWav(audioDir .. "/impulse-L.wav", impulse, FILE_LENGTH)
  writeMonoFloatWav(audioDir .. "/impulse-R.wav", impulse, FILE_LENGTH)

  local path = sessionDir .. "/" .. name .. ".ardour"
  local f = assert(io.open(path, "rb"))
  local xml = f:read("a")
  f:close()

  local counter = tonumber(xml:match('<Session [^>]-id%-counter="(%d+)"'))
  check(counter, "no id-counter in the session file")
  local srcL, srcR, wholeRegion, region, range = counter + 1, counter + 2, counter + 3, counter + 4, counter + 5
  local length = string.format("a%d@a0", FILE_LENGTH * SUPERCLOCK_PER_SAMPLE)

  local function regionNode(id, wholeFile)
    return string.format('<Region name="impulse" muted="0" opaque="1" locked="0" video-locked="0" automatic="0"'
      .. ' whole-file="%d" import="1" external="0" sync-marked="0" left-of-split="0" right-of-split="0"'
      .. ' hidden="0" position-locked="0" valid-transients="0" start="a0" length="%s" sync-position="a0"'
      .. ' stretch="1" shift="1" layering-index="0" tags=""'
      .. ' id="%d" type="audio" first-edit="nothing" envelope-active="0" default-fade-in="0"'
      .. ' default-fade-out="0" fade-in-active="1" fade-out-active="1" scale-amplitude="1"'
      .. ' source-0="%d" source-1="%d" master-source-0="%d" master-source-1="%d" channels="2"/>',
      wholeFile, length, id, srcL, srcR, srcL, srcR)
  end

  local n
  xml, n = xml:gsub("<Sources/>", function()
    return string.format('<Sources>\n    <Source name="impulse-L.wav" type="audio" flags="" id="%d" captured-for="" channel="0" origin="" gain="1"/>\n'
      .. '    <Source name="impulse-R.wav" type="audio" flags="" id="%d" captured-for="" channel="0" origin="" gain="1"/>\n  </Sources>', srcL, srcR)
  end)
  check(n == 1, "no empty Sources element")
  xml, n = xml:gsub("<Regions/>", function() return "<Regions>\n    " .. regionNode(wholeRegion, 1) .. "\n  </Regions>" end)
  check(n == 1, "no empty Regions element")
  xml, n = xml:gsub("<Locations/>", function()
    return string.format('<Locations>\n    <Location id="%d" name="session" start="a0" end="a%d" flags="IsSessionRange" locked="0" timestamp="%d" cue="0"/>\n  </Locations>',
      range, RANGE_END * SUPERCLOCK_PER_SAMPLE, os.time())
  end)
  check(n == 1, "no empty Locations element")
  -- the track's playlist, saved empty (self-closing)
  xml, n = xml:gsub('(<Playlist [^>]-name="' .. TRACK .. '" type="audio"[^>]-)/>', function(open)
    return open .. ">\n      " .. regionNode(region, 0) .. "\n    </Playlist>"
  end)
  check(n == 1, "no empty playlist for the track")
  xml = xml:gsub('(<Session [^>]-id%-counter=")%d+"', "%1" .. (range + 1) .. '"', 1)

  f = assert(io.open(path, "wb"))
  f:write(xml)
  f:close()
end

-------------------------------------------------------------------------------

-- Session objects (routes, processors, controls) held by Lua when the session or the
-- interpreter goes away crash Ardour: each phase keeps them inside a function and collects
-- them before closing.
local function closeSession()
  collectgarbage()
  collectgarbage()
  close_session()
end

local function buildSession(bpm)
  check(Session:nominal_sample_rate() == SAMPLE_RATE, "session rate " .. Session:nominal_sample_rate())

  local tm = Temporal.TempoMap.fetch_writable()
  tm:set_tempo(Temporal.Tempo(bpm, bpm, 4), Temporal.timepos_t(0))
  Temporal.TempoMap.update(tm)

  local tl = Session:new_audio_track(2, 2, nil, 1, TRACK, -1, ARDOUR.TrackMode.Normal, true)
  check(tl:size() == 1, "cannot add the track")
  local track = tl:front()

  local proc
  if kind == "lv2" then
    proc = ARDOUR.LuaAPI.new_plugin(Session, LV2_URI, ARDOUR.PluginType.LV2, "")
  else
    proc = ARDOUR.LuaAPI.new_plugin(Session, VST3_NAME, ARDOUR.PluginType.VST3, "")
  end
  check(not proc:isnil(), "Ardour cannot find the " .. kind .. " plug-in")
  local plug = proc:to_insert():plugin(0)
  check(plug:name() == "lumerantDelay" and plug:maker() == MAKER,
    "unexpected plug-in '" .. plug:name() .. "' by '" .. plug:maker() .. "'")
  check(track:add_processor_by_index(proc, 0, nil, true) == 0, "cannot insert the plug-in")

  local access = parameterAccess(proc)
  for _, s in ipairs(SETTINGS) do access[s.id].set(s.plain) end

  -- New tracks are connected to the master bus by a background thread; a session saved
  -- before that exports silence.
  local master = Session:master_out():name()
  local connected = false
  for _ = 1, 500 do
    connected = track:output():audio(0):connected_to(master .. "/audio_in 1")
      and track:output():audio(1):connected_to(master .. "/audio_in 2")
    if connected then break end
    ARDOUR.LuaAPI.usleep(10000)
  end
  check(connected, "the track's outputs never reached the master bus")
  -- let a few process cycles deliver the parameter changes to the plug-in before saving
  ARDOUR.LuaAPI.wait_for_process_callback(8, 2000)
  ARDOUR.LuaAPI.usleep(100000)
  for _, s in ipairs(SETTINGS) do log(kind, s.id, "=", access[s.id].get()) end

  check(Session:save_state("", false, false, false, false, false) == 0, "cannot save the session")
end

local function checkReopened()
  local track = findTrack()
  check(track:to_track():playlist():n_regions() == 1, "the impulse region is not on the track")
  local proc = track:nth_plugin(0)
  check(not proc:isnil(), "the reopened session has no plug-in on the track")
  local plug = proc:to_insert():plugin(0)
  check(plug:name() == "lumerantDelay" and plug:maker() == MAKER, "unexpected plug-in " .. plug:name())

  ARDOUR.LuaAPI.wait_for_process_callback(8, 2000)
  local access = parameterAccess(proc)
  for _, s in ipairs(SETTINGS) do
    local v, want = access[s.id].get(), access[s.id].toHost(s, s.plain)
    log(kind, "reopened:", s.id, "=", v)
    check(math.abs(v - want) < 1e-6, string.format("%s reads %s after reopening, set to %s", s.id, v, want))
  end

end

if mode == "create" then
  local bpm = tonumber(arg[5])
  check(bpm and bpm > 0, "create needs a tempo")
  startEngine()
  check(create_session(sessionDir, name, SAMPLE_RATE), "cannot create the session " .. sessionDir)
  buildSession(bpm)
  closeSession()
  fillSessionFile()
  log(kind, "session", sessionDir, "created at", bpm, "bpm")
else
  local out = arg[5]
  local expectedDelay = tonumber(arg[6])
  check(out and expectedDelay, "verify needs the exported WAV and the expected delay in samples")
  startEngine()
  -- what the plug-in itself saved into the session
  local xml = savedPluginState()
  for _, s in ipairs(SETTINGS) do
    local v = tonumber(xml:match('<PARAM id="' .. s.id .. '" value="([^"]+)"'))
    log(kind, "saved state:", s.id, "=", tostring(v))
    check(v == s.plain, string.format("the saved plug-in state has %s = %s, set to %s", s.id, tostring(v), s.plain))
  end
  check(load_session(sessionDir, name), "cannot load the session " .. sessionDir)
  checkReopened()
  closeSession()

  -- The echoes: wet only (mix 100 %), both channels alike (pan centre, pan LFO off), the
  -- first at the impulse plus one delay at full level, the next one delay later at the
  -- default feedback of 69 %.
  local left, right, frames = readFloatWav(out)
  check(frames == RANGE_END, "exported " .. frames .. " frames, expected " .. RANGE_END)
  local first
  for i = 0, frames - 1 do
    if math.abs(left[i]) > 1e-6 or math.abs(right[i]) > 1e-6 then first = i break end
  end
  check(first, "the export is silent")
  local echo1, echo2 = IMPULSE_AT + expectedDelay, IMPULSE_AT + 2 * expectedDelay
  log(kind, "first sound at", first, "expected", echo1, "; levels", left[echo1], right[echo1], left[echo2], right[echo2])
  check(first == echo1, string.format("first echo at sample %d, expected %d (delay %d)", first, echo1, expectedDelay))
  for _, ch in ipairs({ left, right }) do
    check(math.abs(ch[echo1] - 1.0) < 1e-4, "first echo level " .. ch[echo1] .. ", expected 1")
    check(math.abs(ch[echo2] - 0.69) < 1e-4, "second echo level " .. ch[echo2] .. ", expected 0.69")
  end
  for i = echo1 + 1, echo2 - 1 do
    check(math.abs(left[i]) < 1e-6 and math.abs(right[i]) < 1e-6, "sound between the echoes at sample " .. i)
  end
  log(kind, "echoes at", echo1, "and", echo2, "as the tempo says")
end

print("lumerant-session: " .. mode .. " passed")
