// The owner of the tests' shared precompiled header; it runs no test.
int main()
{
    return 0;
}
