# encode_sounds.cmake - cmake -P script: synthesizes the sound assets as WAVs with the host's
# soundgen, then writes each as OUT_DIR/NAME.ogg (Ogg Vorbis, oggenc) and OUT_DIR/NAME.mp3
# (MP3, lame), and the list of asset names as OUT_DIR/sounds.json.
#   cmake -DSOUNDGEN=... -DWAV_DIR=... -DOUT_DIR=... -DOGGENC=... -DLAME=... -DSOX=...
#         -DHALF_RATE=bg1,bg2 -P encode_sounds.cmake
# Quality: the sounds are synthesized tones, clean at low rates (Vorbis quality 2, about
# 96 kbit/s for stereo; MP3 VBR level 6). The Ogg files of the HALF_RATE sounds (the music)
# are made from a copy resampled to 22050 Hz, as the desktop's are (tools/soundgen): the
# browser's decodeAudioData brings them back to the audio context's rate, and the two tracks
# weigh about 40% less. Their MP3 fallbacks keep 44100 Hz: lame's VBR at 22050 Hz (MPEG-2)
# comes out no smaller. A failing step stops the build.
foreach(var SOUNDGEN WAV_DIR OUT_DIR OGGENC LAME SOX)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "encode_sounds.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${WAV_DIR})
file(MAKE_DIRECTORY ${WAV_DIR} ${WAV_DIR}/22050 ${OUT_DIR})
string(REPLACE "," ";" HALF_RATE "${HALF_RATE}")
execute_process(COMMAND ${SOUNDGEN} ${WAV_DIR} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "soundgen failed (${rc})")
endif()

file(GLOB wavs ${WAV_DIR}/*.wav)
list(SORT wavs)
set(names)
foreach(wav ${wavs})
  get_filename_component(name ${wav} NAME_WE)
  list(APPEND names "\"${name}\"")
  set(ogg_wav ${wav})
  list(FIND HALF_RATE ${name} half_rate)
  if(NOT half_rate EQUAL -1)
    # No dither: the file is the same on every build.
    set(ogg_wav ${WAV_DIR}/22050/${name}.wav)
    execute_process(COMMAND ${SOX} -D ${wav} -r 22050 ${ogg_wav} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "resampling ${wav} failed (${rc})")
    endif()
  endif()
  # The two encoders of one file run side by side.
  execute_process(
    COMMAND ${OGGENC} --quiet -q 2 -o ${OUT_DIR}/${name}.ogg ${ogg_wav}
    COMMAND ${LAME} --quiet -V 6 ${wav} ${OUT_DIR}/${name}.mp3
    RESULTS_VARIABLE results)
  foreach(r ${results})
    if(NOT r EQUAL 0)
      message(FATAL_ERROR "encoding ${wav} failed (${results})")
    endif()
  endforeach()
endforeach()
list(JOIN names ", " joined)
file(WRITE ${OUT_DIR}/sounds.json "{\"assets\": [${joined}]}\n")
