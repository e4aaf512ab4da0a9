# The program's command line as Wine hands it over: file arguments given as
# Linux paths, as a user types them, become the Windows paths the program
# opens (/tmp/x.wav becomes Z:\tmp\x.wav). Switches (-x, /p), Windows paths
# and plain names, which Wine resolves against the current folder, stay as
# they are. Needs common.sh and the prefix.

# windows_arguments ARG...: fills the array program_arguments.
windows_arguments() {
    program_arguments=()
    local arg
    for arg in "$@"; do
        if [[ $arg != -* && $arg != [A-Za-z]:* && ( -e $arg || $arg == ?*/* ) ]]; then
            arg=$(winepath_of "$(realpath -m -- "$arg")")
        fi
        program_arguments+=("$arg")
    done
}
