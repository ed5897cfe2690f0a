# Sourced by install.sh. Prints how to put a folder on PATH when the shell would not look
# there: commands installed into it are then "not found", and man, which finds pages next
# to the folders on PATH (~/.local/bin -> ~/.local/share/man), misses their pages too.
#   lumerant_path_hint FOLDER
lumerant_path_hint() {
  local folder="${1%/}"
  case ":$PATH:" in
    *":$folder:"* | *":$folder/:"*) return 0 ;;
  esac
  cat <<HINT

$folder is not on your PATH: the shell will not find lumerant-render and lumerantDelay,
nor man their pages. To add it for every new shell, run
    echo 'export PATH="$folder:\$PATH"' >> ~/.bashrc
and open a new terminal. Until then, run $folder/lumerant-render.
HINT
}
